// Stands first on a program's include path: programs reach fontconfig only through the layer.
#error "programs use the platform layer, not fontconfig directly"
