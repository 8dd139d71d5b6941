// Stands first on a program's include path: programs reach xcb only through the layer.
#error "programs use the platform layer, not xcb directly"
