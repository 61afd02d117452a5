"""Where the content generators write.

Every generator writes into the repository's own folders (content/,
tests/fixtures/), or, when DINOMATH_OUTPUT_ROOT names a folder, into the
same folders under that one instead. The regenerate command's check
(python3 -m tools.regen --check) uses that to make everything anew in a
temporary folder and compare it with what is committed.
"""

import os

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.environ.get("DINOMATH_OUTPUT_ROOT") or REPOSITORY
RESOURCES = os.path.join(ROOT, "content", "Resources")


def output(*parts):
    """A path under the output root, e.g. output("content", "Scenes")."""
    return os.path.join(ROOT, *parts)
