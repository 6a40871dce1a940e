// The library holds only the built-in design pictures.
