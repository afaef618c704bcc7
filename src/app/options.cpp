// Command-line options of the game (filled in with the game executable).
