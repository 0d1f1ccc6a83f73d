"""Results.principal_rotation: the principal axes as a rotation, on the
examples, the end-to-end inputs, the models and random structures: its
columns orthonormal, det +1, R @ diag(moments) @ R.T the inertia tensor
about the CG to rounding, the solver's first two axes to the bit and its
third up to sign; NaN where the solver stopped."""

import numpy as np

import rigidsum
from structures import random_structure, same_bits


def structures(source_dir):
    for path in sorted(source_dir.glob("examples/*.inp")) + sorted(source_dir.glob("tests/e2e/*/input.inp")):
        yield str(path), rigidsum.read(path)
    for path in sorted(source_dir.glob("examples/*.toml")) + sorted(source_dir.glob("tests/models/*.toml")):
        yield str(path), rigidsum.read(path)
    for seed in range(40):
        yield f"random {seed}", rigidsum.parse(random_structure(seed, 30, degenerate=False))


def check(r):
    R = r.principal_rotation
    assert R.shape == (3, 3) and not R.flags.writeable
    assert np.allclose(R.T @ R, np.eye(3), rtol=0, atol=1e-12)
    assert abs(np.linalg.det(R) - 1.0) < 1e-12
    scale = max(np.abs(r.principal_moments).max(), 1e-300)
    assert np.allclose(R @ np.diag(r.principal_moments) @ R.T, r.inertia_cg, rtol=0, atol=1e-12 * scale)
    axes = r.principal_axes
    assert same_bits(R[:, :2], axes[:, :2])
    reversed_ = np.linalg.det(axes) < 0
    assert same_bits(R[:, 2], -axes[:, 2] if reversed_ else axes[:, 2])
    return reversed_


def test_the_rotation_of_every_test_structure(source_dir, recwarn):
    checked = 0
    for name, reading in structures(source_dir):
        r = rigidsum.compute(reading)
        if r.ierr != 0 or not np.isfinite(r.inertia_cg).all() or not np.isfinite(r.principal_axes).all():
            continue
        try:
            check(r)
        except AssertionError as e:
            raise AssertionError(name) from e
        checked += 1
        # In SI the same rotation: directions have no unit.
        assert same_bits(r.si().principal_rotation, r.principal_rotation)
    assert checked >= 60


def test_no_rotation_where_the_solver_stopped():
    box = [rigidsum.Component("Box", 10, 0.1, 3, 4, 5, p1=(0, 0, 0), p2=(1, 1, 0), p3=(0, 1, 1))]
    r = rigidsum.compute(box, ql_iteration_limit=0)
    assert r.ierr != 0 and np.isnan(r.principal_rotation).all()
    check(rigidsum.compute(box))
