// The render layer: renderers for the print pipeline live in each subsystem's render/ folder.
