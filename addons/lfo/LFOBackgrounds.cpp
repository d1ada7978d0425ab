// Placeholder: filled in by this work.
