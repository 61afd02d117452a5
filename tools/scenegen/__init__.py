"""The scene generators: tools/scenegen/README.md."""
