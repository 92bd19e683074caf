"""Shared fixtures. The module is imported from the build folder (PYTHONPATH set by the test
command); every calendar loads in an empty folder, so that no DateDef.TXT of the working folder
changes its holidays."""

import datetime

import pytest

import velkoro

TODAY = datetime.date(2025, 5, 1)


@pytest.fixture
def in_empty_folder(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    return tmp_path


@pytest.fixture
def calendar(in_empty_folder):
    return velkoro.Calendar(today=TODAY)
