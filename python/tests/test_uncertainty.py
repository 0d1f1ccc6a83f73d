"""Uncertainty from tolerances, where the answer is known: a point mass
whose position has sigma moves the CG by (its weight / the total) * sigma;
a box whose density has sigma has a weight of sigma = volume * that sigma;
Monte Carlo and the linear estimate agree within 3 sigma / sqrt(N); the
same draws give the same numbers here and on a Dask cluster."""

import math

import numpy as np
import pytest

import rigidsum

N = 20000


def within(mc, expected, spread, n=N):
    """A Monte Carlo mean within 3 sigma / sqrt(N) of the expected value."""
    return abs(mc - expected) <= 3 * spread / math.sqrt(n)


def within_std(mc_std, expected_std, n=N):
    """A Monte Carlo standard deviation within 3 of its standard errors,
    sigma / sqrt(2 (N - 1)) for a normal quantity."""
    return abs(mc_std - expected_std) <= 3 * expected_std / math.sqrt(2 * (n - 1))


@pytest.mark.parametrize("tolerance, std", [(rigidsum.Normal(2.0), 2.0), (rigidsum.Uniform(3.0), 3.0 / math.sqrt(3))])
def test_a_point_mass_moves_the_cg_by_its_share_of_the_weight(tolerance, std):
    parts = [rigidsum.Component("Fixed", 1, 300.0, p1=(0, 0, 0)),
             rigidsum.Component("Moving", 1, 100.0, p1=(40, 5, 0))]
    u = rigidsum.uncertainty(parts, {("Moving", "p1.x"): tolerance}, N, seed=3)
    share = 100.0 / 400.0
    assert u.nominal[1] == 10.0 and u.linear_std[1] == pytest.approx(share * std, rel=1e-9)
    assert u.sensitivity[:4, 0] == pytest.approx([0.0, share, 0.0, 0.0], abs=1e-9)
    assert within(u.mean[1], 10.0, share * std)
    if isinstance(tolerance, rigidsum.Normal):
        assert within_std(u.std[1], share * std)
    else:   # a uniform's std: its standard error is sigma * sqrt(0.8 / N) for (x - mean)^2 of U
        assert abs(u.std[1] - share * std) <= 3 * share * std * math.sqrt(0.2 / N)
    assert u.std[0] == 0 and u.std[2] == 0 and np.isnan(u.correlation[0, 1])
    assert u.percentiles[50.0][1] == pytest.approx(10.0, abs=4 * share * std / math.sqrt(N))


def test_a_box_whose_density_has_sigma():
    # A solid box 4 x 5 in across and 10 in long: 200 in^3 at 0.1 lb/in^3.
    box = [rigidsum.Component("Box", 10, 0.1, 4, 5, p1=(0, 0, 0), p2=(10, 0, 0))]
    volume = rigidsum.compute(box).weight / 0.1
    assert volume == pytest.approx(200.0, rel=1e-6)
    sigma = 0.002
    u = rigidsum.uncertainty(box, [((0, "rho"), rigidsum.Normal(sigma))], N, seed=5)
    assert u.linear_std[0] == pytest.approx(volume * sigma, rel=1e-9)
    assert within(u.mean[0], u.nominal[0], volume * sigma) and within_std(u.std[0], volume * sigma)
    assert u.std[1] == pytest.approx(0, abs=1e-12)          # the CG does not move


def test_monte_carlo_and_the_linear_estimate_agree_on_the_aircraft(examples):
    parts = rigidsum.Components(rigidsum.read(examples / "aircraft.inp"))
    # Tolerances small enough that every quantity is linear in them within
    # the Monte Carlo's own spread (the moments' second-order terms, weight
    # times the square of a move, stay below sigma / sqrt(N)).
    tolerances = {("Pilot", "rho"): rigidsum.Normal(2.0), ("Baggage", "p1.x"): rigidsum.Normal(0.25),
                  ("Left fuel tank", "rho"): rigidsum.Normal(1.0), ("Rear passengers", "p1.z"): rigidsum.Normal(0.2)}
    u = rigidsum.uncertainty(parts, tolerances, N, seed=11, percentiles=(5, 95))
    for k, name in enumerate(u.quantities):
        assert within(u.mean[k], u.nominal[k], u.linear_std[k]) or u.linear_std[k] == 0, name
        assert abs(u.std[k] - u.linear_std[k]) <= 3 * u.linear_std[k] / math.sqrt(2 * (N - 1)) + 1e-9, name
    assert np.nanmax(np.abs(u.correlation - u.linear_correlation)) < 0.05
    assert sorted(u.percentiles) == [5.0, 95.0] and (u.percentiles[5.0] <= u.percentiles[95.0]).all()
    # The draws are the ones fed to variants(): the samples are theirs.
    again = rigidsum.variants(parts, list(tolerances), u.inputs[:50])
    assert again.cg.tobytes() == u.samples.cg[:50].tobytes()
    assert u.inputs.shape == (N, 4) and "moment_3" in u.summary()
    pandas = pytest.importorskip("pandas", reason="to_dataframe() needs python3-pandas")
    frame = u.to_dataframe()
    assert isinstance(frame, pandas.DataFrame) and list(frame.index) == list(rigidsum.QUANTITIES)


def test_the_same_draws_in_chunks_and_on_dask(examples):
    parts = rigidsum.read(examples / "aircraft.inp").components
    tolerances = {("Baggage", "rho"): rigidsum.Normal(10.0), ("Baggage", "p1.y"): rigidsum.Uniform(5.0)}
    u = rigidsum.uncertainty(parts, tolerances, 3000, seed=7, chunk=1000)
    assert u.samples.cg.shape == (3000, 3) and u.n == 3000
    pytest.importorskip("distributed", reason="uncertainty() on Dask needs python3-distributed")
    from dask.distributed import Client, LocalCluster
    with LocalCluster(n_workers=1, threads_per_worker=2, processes=False, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        d = rigidsum.uncertainty(parts, tolerances, 3000, seed=7, chunk=1000, client=client)
    assert d.inputs.tobytes() == u.inputs.tobytes() and d.samples.cg.tobytes() == u.samples.cg.tobytes()
    assert d.mean.tobytes() == u.mean.tobytes()


@pytest.mark.parametrize("tolerances, n, error, message", [
    ({}, 10, ValueError, "at least one tolerance"),
    ({(0, "rho"): 1.0}, 10, TypeError, "give rigidsum.Normal"),
    ({(0, "rho"): rigidsum.Normal(-1.0)}, 10, ValueError, "positive and finite"),
    ({(0, "rho"): rigidsum.Normal(1.0)}, 1, ValueError, "n of at least 2"),
])
def test_bad_tolerances(tolerances, n, error, message):
    with pytest.raises(error, match=message):
        rigidsum.uncertainty([rigidsum.Component("P", 1, 5.0)], tolerances, n)
