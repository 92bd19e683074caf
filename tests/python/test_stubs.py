"""The type stubs are what the stub generator makes of the module, so they name every member of
the control and every field of its events."""

import importlib.util
import pathlib

import velkoro

ROOT = pathlib.Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "hosts" / "python" / "make_stubs.py"
STUBS = ROOT / "hosts" / "python" / "velkoro" / "__init__.pyi"


def test_the_stubs_are_what_the_generator_makes_of_the_module():
    spec = importlib.util.spec_from_file_location("make_stubs", GENERATOR)
    generator = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(generator)
    assert STUBS.read_text(encoding="utf-8") == generator.stubs(velkoro._velkoro), (
        "the stubs are stale: /usr/bin/python3 hosts/python/make_stubs.py build/test/python > "
        f"{STUBS.relative_to(ROOT)}")


def test_every_name_the_package_exports_is_in_the_stubs():
    text = STUBS.read_text(encoding="utf-8")
    for name in velkoro.__all__:
        assert f"def {name}(" in text or f"class {name}" in text, name
