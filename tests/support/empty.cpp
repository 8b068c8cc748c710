// Keeps the support library non-empty while the fixtures grow.
