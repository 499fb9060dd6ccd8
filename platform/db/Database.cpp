// The store connection; filled in by the table engine.
