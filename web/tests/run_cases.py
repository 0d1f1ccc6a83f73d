#!/usr/bin/env python3
"""Runs rigidsum's end-to-end case folders with the WebAssembly build of the
console program under node, and compares what each run leaves with what the
folder expects, whole and byte for byte, as tests/case_runner.h does for the
native program (tests/e2e/README.md describes a case folder).

The one difference allowed is the floating-point note on standard error:
WebAssembly has no floating-point exception flags, so where the native
program names the exceptions raised (or says nothing, when none were), the
WebAssembly build always writes its own note, which says they are not known.

    run_cases.py NODE PROGRAM.js CASES_DIR [CASE ...]
    run_cases.py --not-run

Prints one line a case and a closing 'N passed, N failed' line; exits 1 when
a case fails. The cases in NOT_RUN below are not run: --not-run lists them,
a case and the reason a line (web/CMakeLists.txt makes each a skipped test
whose name gives the reason).
"""
import os
import shutil
import subprocess
import sys
import tempfile

NATIVE_NOTE = b"Note: The following floating-point exceptions are signalling:"
WASM_NOTE = b"Note: the floating-point exceptions are not known in WebAssembly\n"

# Cases the WebAssembly build cannot run as the native program does, with
# the reason. Its files are node's (emscripten's NODERAWFS), which behave as
# the system's in every case but this one.
NOT_RUN = {
    # Opening the FIFO without waiting for a writer needs O_NONBLOCK, which
    # emscripten's node file system drops (NODEFS.flagsForNode): the open
    # waits for ever. The input here is not a regular file.
    "015-fifo-as-input": "emscripten opens a FIFO waiting for a writer: it drops O_NONBLOCK",
}


def without_note(stream, note):
    """The stream's lines without the floating-point note lines."""
    lines = stream.splitlines(keepends=True)
    return b"".join(l for l in lines if not l.startswith(note))


def files_below(top):
    found = set()
    for root, dirs, files in os.walk(top):
        for name in files + [d for d in dirs if os.path.islink(os.path.join(root, d))]:
            found.add(os.path.relpath(os.path.join(root, name), top))
    return found


def first_difference(want, have):
    n = next((i for i, (a, b) in enumerate(zip(want, have)) if a != b), min(len(want), len(have)))
    return "first difference at byte %d: expected %r, got %r" % (n, want[n:n + 40], have[n:n + 40])


def run_case(node, program, case):
    """The differences of one case, as text lines (none when it matches)."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="rigidsum-web-case-") as work:
        run = os.path.join(work, "run")
        os.mkdir(run)
        for name in os.listdir(case):
            if name in ("expected", "stdin", "setup", "args"):
                continue
            source = os.path.join(case, name)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(run, name), symlinks=True)
            else:
                shutil.copy(source, os.path.join(run, name))
        args_path = os.path.join(case, "args")
        has_args = os.path.exists(args_path)
        args = open(args_path).read().split() if has_args else []
        stdin_path = os.path.join(case, "stdin")
        stdin = open(stdin_path, "rb").read() if os.path.exists(stdin_path) else (b"" if has_args else b"input.inp\n")
        setup = os.path.join(case, "setup")
        if os.path.exists(setup):
            if subprocess.run(["sh", setup], cwd=run).returncode != 0:
                return ["setup failed"]
        before = files_below(run)
        # The streams go to files, as the native runner's do: node may end
        # before a pipe has taken all it wrote, and a file takes it at once.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                done = subprocess.run([node, program] + args, cwd=run, input=stdin, stdout=out, stderr=err,
                                      timeout=60)
            except subprocess.TimeoutExpired:
                return ["did not end within 60 s"]
            out.seek(0)
            err.seek(0)
            streams = {"stdout": out.read(), "stderr": err.read()}
        expected = os.path.join(case, "expected")
        want_status = open(os.path.join(expected, "status")).read()
        if want_status != "%d\n" % done.returncode:
            problems.append("exit status %d, expected %s" % (done.returncode, want_status.strip()))
        compared = set()
        for name in sorted(files_below(expected)):
            if name == "status":
                continue
            if name == "absent":
                for line in open(os.path.join(expected, name)).read().splitlines():
                    if os.path.lexists(os.path.join(run, line)):
                        problems.append("%s should not exist" % line)
                continue
            want = open(os.path.join(expected, name), "rb").read()
            if name in streams:
                have = streams[name]
                if name == "stderr":
                    want, have = without_note(want, NATIVE_NOTE), without_note(have, WASM_NOTE)
            else:
                compared.add(name)
                path = os.path.join(run, name)
                if not os.path.isfile(path):
                    problems.append("%s was not written" % name)
                    continue
                have = open(path, "rb").read()
            if want != have:
                problems.append("%s: %s" % (name, first_difference(want, have)))
        for name in sorted(files_below(run) - before - compared):
            problems.append("unexpected file %s" % name)
        # The note comes where the native one would, as the last line, and
        # at least wherever the native one comes and after every computed run.
        note_lines = [l for l in streams["stderr"].splitlines(keepends=True) if l.startswith(WASM_NOTE[:20])]
        native_note = NATIVE_NOTE in open(os.path.join(expected, "stderr"), "rb").read()
        computed = done.returncode in (0, 1) and os.path.exists(os.path.join(expected, "rigidsum.dbg"))
        if note_lines and (note_lines != [WASM_NOTE] or not streams["stderr"].endswith(WASM_NOTE)):
            problems.append("the note is not the last line of stderr, once: %r" % note_lines)
        if (native_note or computed) and not note_lines:
            problems.append("stderr has no note %r" % WASM_NOTE.decode())
    return problems


def main(argv):
    if argv[1:] == ["--not-run"]:
        for name, reason in sorted(NOT_RUN.items()):
            print("%s\t%s" % (name, reason))
        return 0
    if len(argv) < 4:
        print(__doc__)
        return 2
    node, program, cases_dir = argv[1], os.path.abspath(argv[2]), os.path.abspath(argv[3])
    names = argv[4:] or sorted(n for n in os.listdir(cases_dir) if os.path.isdir(os.path.join(cases_dir, n)))
    passed = failed = skipped = 0
    for name in names:
        if name in NOT_RUN:
            print("SKIP %s: %s" % (name, NOT_RUN[name]))
            skipped += 1
            continue
        problems = run_case(node, program, os.path.join(cases_dir, name))
        if problems:
            failed += 1
            print("FAIL %s" % name)
            for p in problems:
                print("     %s" % p)
        else:
            passed += 1
            print("ok   %s" % name)
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
