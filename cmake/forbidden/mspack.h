// Stands first on a program's include path: programs reach libmspack only through the layer.
#error "programs use the platform layer, not libmspack directly"
