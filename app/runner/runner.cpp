// Headless scenario runner.
