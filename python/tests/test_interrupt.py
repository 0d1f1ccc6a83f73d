"""run() and Python's own SIGINT: the module leaves Python's handler as it
is, and a KeyboardInterrupt that a signal raises while run() reads a large
input ends the run, the earlier rigidsum.out and rigidsum.dbg as they were
and none of the run's temporaries left in the directory."""

import os
import signal
import threading
import time

import pytest

import rigidsum
from structures import random_structure

PAIR = ("rigidsum.out", "rigidsum.dbg")


def temporaries(directory):
    return sorted(n for n in os.listdir(directory) if n.startswith((".rigidsum.out.", ".rigidsum.dbg.")))


@pytest.fixture(scope="module")
def large_input(tmp_path_factory):
    """An input of 300,000 components (900,000 lines, 36 MB): a run reads it
    all before it finds it too many."""
    path = tmp_path_factory.mktemp("large") / "large.inp"
    block = random_structure(5, 200, degenerate=False)
    with open(path, "w") as f:
        for _ in range(1500):
            f.write(block)
    return path


def test_the_module_keeps_pythons_sigint_handler(examples, tmp_path):
    assert signal.getsignal(signal.SIGINT) is signal.default_int_handler
    rigidsum.run(examples / "aircraft.inp", tmp_path)
    assert signal.getsignal(signal.SIGINT) is signal.default_int_handler
    assert temporaries(tmp_path) == []


def earlier_pair(examples, directory):
    rigidsum.run(examples / "aircraft.inp", directory)
    return {name: (directory / name).read_bytes() for name in PAIR}


@pytest.mark.skipif(threading.current_thread() is not threading.main_thread(),
                    reason="Python runs its signal handlers in the main thread")
def test_a_sigint_during_a_large_run_raises_keyboard_interrupt_and_leaves_no_temporaries(
        large_input, examples, tmp_path):
    earlier = earlier_pair(examples, tmp_path)
    sent = threading.Event()

    def interrupt():
        # Once the run's temporaries exist, it is reading the input.
        end = time.monotonic() + 60
        while not temporaries(tmp_path) and time.monotonic() < end:
            time.sleep(0.001)
        os.kill(os.getpid(), signal.SIGINT)
        sent.set()

    sender = threading.Thread(target=interrupt)
    sender.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            rigidsum.run(large_input, tmp_path)
    finally:
        sender.join()
    assert sent.is_set()
    assert temporaries(tmp_path) == []
    assert {name: (tmp_path / name).read_bytes() for name in PAIR} == earlier


@pytest.mark.parametrize("step", ["a handler that raises", "an exception of its own"])
def test_any_exception_a_handler_raises_ends_the_run(step, large_input, examples, tmp_path):
    earlier = earlier_pair(examples, tmp_path)

    class Stop(Exception):
        pass

    def handler(signum, frame):
        raise Stop() if step == "an exception of its own" else KeyboardInterrupt()

    def send():
        end = time.monotonic() + 60
        while not temporaries(tmp_path) and time.monotonic() < end:
            time.sleep(0.001)
        os.kill(os.getpid(), signal.SIGUSR1)

    previous = signal.signal(signal.SIGUSR1, handler)
    timer = threading.Thread(target=send)
    try:
        timer.start()
        with pytest.raises(Stop if step == "an exception of its own" else KeyboardInterrupt):
            rigidsum.run(large_input, tmp_path)
    finally:
        timer.join()
        signal.signal(signal.SIGUSR1, previous)
    assert temporaries(tmp_path) == []
    assert {name: (tmp_path / name).read_bytes() for name in PAIR} == earlier


def test_a_run_in_another_thread_leaves_the_signal_to_the_main_thread(large_input, examples, tmp_path):
    """Only the main thread runs Python's handlers: a run elsewhere ends as
    it would, and the main thread gets the KeyboardInterrupt."""
    earlier = earlier_pair(examples, tmp_path)
    ended = []

    def work():
        try:
            rigidsum.run(large_input, tmp_path)
        except ValueError as e:
            ended.append(e)

    worker = threading.Thread(target=work)
    worker.start()
    with pytest.raises(KeyboardInterrupt):
        while not temporaries(tmp_path) and worker.is_alive():
            time.sleep(0.001)
        os.kill(os.getpid(), signal.SIGINT)
        worker.join()
        time.sleep(0.1)  # the handler runs at the next bytecode at the latest
    worker.join()
    assert len(ended) == 1 and "components" in str(ended[0])
    assert temporaries(tmp_path) == [] and {name: (tmp_path / name).read_bytes() for name in PAIR} == earlier
