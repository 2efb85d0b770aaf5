// Filled in with its subsystem.
