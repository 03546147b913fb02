"""Runs the wing verbs' tests named on the command line (modules or classes, as unittest names
them), with the built zephra given as ZEPHRA. Exits 77, which ctest counts as skipped, where
a reader they need is missing: python3-ezdxf, python3-shapely, or for the G-code the npm
package installed by tools/install-deps."""

import importlib.util
import sys
import unittest

NEEDED = ("ezdxf", "shapely", "numpy")


def main():
    missing = [name for name in NEEDED if importlib.util.find_spec(name) is None]
    if missing:
        print("SKIP: python3 modules missing: " + " ".join(missing))
        return 77
    suite = unittest.defaultTestLoader.loadTestsFromNames(sys.argv[1:])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.wasSuccessful() and len(result.skipped) == result.testsRun:
        return 77
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
