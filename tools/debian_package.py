"""One Debian package's files for the one-off converters (the fonts' .inc tables), fetched and
unpacked without installing anything."""

import contextlib
import pathlib
import subprocess
import tempfile


@contextlib.contextmanager
def unpacked(package):
    """Yields (root, version): the package fetched with `apt-get download` and unpacked with
    `dpkg-deb -x` under a temporary root, which is removed afterwards."""
    with tempfile.TemporaryDirectory() as temporary:
        work = pathlib.Path(temporary)
        subprocess.run(["apt-get", "download", package], cwd=work, check=True)
        deb = next(work.glob(f"{package}_*.deb"))
        subprocess.run(["dpkg-deb", "-x", str(deb), str(work / "root")], check=True)
        version = subprocess.run(["dpkg-deb", "-f", str(deb), "Version"], check=True,
                                 capture_output=True, text=True).stdout.strip()
        yield work / "root", version
