"""cmake --install puts the package into the prefix's own site-packages, where a Python given
that folder imports it."""

import os
import pathlib
import subprocess
import sys

import pytest

BUILD = os.environ.get("VELKORO_BUILD_DIR")
SITE = os.environ.get("VELKORO_PYTHON_INSTALL_DIR", "")


@pytest.mark.skipif(not BUILD, reason="run by the test command, which names the build folder")
def test_cmake_install_puts_the_package_into_the_prefix_site_packages(tmp_path):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", str(tmp_path), "--component",
                    "python"], check=True, capture_output=True)
    package = tmp_path / SITE / "velkoro"
    assert SITE.startswith("lib/python3") and SITE.endswith("site-packages")
    assert {"__init__.py", "__init__.pyi", "py.typed"} <= {p.name for p in package.iterdir()}
    env = dict(os.environ, PYTHONPATH=str(tmp_path / SITE))
    shown = subprocess.run(
        [sys.executable, "-c", "import velkoro, datetime; print(velkoro.__file__); "
         "print(velkoro.holiday_name(datetime.date(2025, 5, 6)))"],
        check=True, capture_output=True, text=True, env=env, cwd=tmp_path).stdout.split()
    assert pathlib.Path(shown[0]).is_relative_to(tmp_path) and shown[1] == "振替休日"
