// The ui layer: screens live in each subsystem's ui/ folder.
