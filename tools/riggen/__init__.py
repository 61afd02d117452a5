"""The rig generators: tools/riggen/README.md."""
