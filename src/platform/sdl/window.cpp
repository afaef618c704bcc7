// SDL window and renderer.
