"""What every oracle script under tests/oracles/ shares: the program's
literals at single precision, its record layouts, and the printing of
expected values as C++ literals.

Formulas: the rules of src/shapes/shape_rules.h (powers formed from the
left, the 0.4 of the weight-or-density rule, the test for nearly equal
chords). f32 gives a literal the value it has in the program (a
single-precision constant widened to double); labelled() and
free() lay a trace record out as rigidsum.dbg does (a label and 13-column
fields "%13.5E"; free-format items, a double in 25 columns with 17
significant digits).
Rerun: not run itself; the scripts beside it import it
(python3 tests/oracles/NAME.py).
Values in: none; each script names its test file.
"""
import struct


def f32(x):
    """The double a single-precision literal stands for: f32(0.4) is 0.4000000059604645."""
    return struct.unpack('f', struct.pack('f', x))[0]


# rho above this (strictly) is the element's weight, not a density.
DENSITY_LIMIT = f32(0.4)


# Integer powers as the shapes form them, by multiplication from the left.
def cube(x):
    return (x * x) * x


def fourth(x):
    return ((x * x) * x) * x


def fifth(x):
    return (((x * x) * x) * x) * x


def nearly_equal_chords(b, e):
    """The switch of the plate and the panel pair to the trapezoid's closed forms."""
    return abs(b - e) < 0.01 * max(abs(b), abs(e))


def hexfloat(x):
    """A C++ hexfloat literal, 0x1.8p+1 style (float.hex of an IEEE double)."""
    return float.hex(float(x))


def field13(x):
    """A 13-column scientific field: 1.0 -> '  1.00000E+00'."""
    if x != x:
        return '%13s' % 'NaN'
    return '%13.5E' % x


def labelled(label, values):
    """A labelled record without its line end: 'xl  1.00000E+01'."""
    return label + ''.join(field13(v) for v in values)


def free_double(x):
    """A free-format double field of 25 columns: 1.0 -> '  1.0000000000000000     '.

    The fixed form for 0 and for magnitudes from 0.1 up to 1e17, else the
    scientific form with a three-digit exponent."""
    m = abs(x)
    sign = '-' if str(x).startswith('-') else ''
    mantissa, exponent = ('%.16e' % m).split('e')
    exponent = int(exponent)
    if m == 0 or 0.1 <= m < 1e17:
        digits = mantissa.replace('.', '')
        fixed = '0.' + digits if exponent < 0 else digits[:exponent + 1] + '.' + digits[exponent + 1:]
        return '%20s' % (sign + fixed) + ' ' * 5
    return '%25s' % ('%s%sE%s%03d' % (sign, mantissa, '-' if exponent < 0 else '+', abs(exponent)))


def free(*items):
    """A free-format record without its line end: one blank, then the items,
    each after a blank but a text that follows text."""
    out, after_text = ' ', None
    for item in items:
        if after_text is not None and not (isinstance(item, str) and after_text):
            out += ' '
        if isinstance(item, str):
            out += item
        elif isinstance(item, int):
            out += '%11d' % item
        else:
            out += free_double(item)
        after_text = isinstance(item, str)
    return out


def c_string(records):
    """Records as the C++ string literal the tests hold, each ending CR LF."""
    return ''.join('"%s\\r\\n"' % r for r in records) if records else '""'


def show(what, values, records=None):
    """Prints one case: its name, its values as C++ literals in the order of
    the test's row, and the records (when given) as a C++ string literal."""
    print(what)
    print('    {' + ', '.join(hexfloat(v) for v in values) + '}')
    if records is not None:
        print('    ' + c_string(records))
