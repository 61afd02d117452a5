"""The art generators: tools/artgen/README.md."""
