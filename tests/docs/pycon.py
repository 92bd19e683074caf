"""Runs a Python session of docs/ (a ```pycon block) and prints it as it should read: each
statement, its ">>> " line and any "... " lines, followed by what the interactive interpreter
shows for it. The lines the block had after a statement (its old output) are left out. An
exception shows as the interpreter's traceback with the frames elided, as the Python
documentation writes them."""

import contextlib
import io
import sys
import traceback


def statements(lines):
    current = []
    for line in lines:
        if line.startswith(">>>"):
            if current:
                yield current
            current = [line]
        elif line.startswith("...") and current:
            current.append(line)
    if current:
        yield current


def run(lines):
    namespace = {"__name__": "__main__"}
    for statement in statements(lines):
        for line in statement:
            print(line)
        source = "\n".join(line[4:] for line in statement) + "\n"
        shown = io.StringIO()
        with contextlib.redirect_stdout(shown), contextlib.redirect_stderr(shown):
            try:
                exec(compile(source, "<stdin>", "single"), namespace)
            except Exception as error:
                print("Traceback (most recent call last):\n  ...")
                print("".join(traceback.format_exception_only(type(error), error)), end="")
        sys.stdout.write(shown.getvalue())


with open(sys.argv[1], encoding="utf-8") as session:
    run(session.read().splitlines())
