"""Build-time tools of dinomath. The Python generators run as modules from
the repository root, e.g. `python3 -m tools.artgen.hubart`; `python3 -m
tools.regen` runs them all."""
