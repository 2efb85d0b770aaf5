// Implemented with the typing engine.
