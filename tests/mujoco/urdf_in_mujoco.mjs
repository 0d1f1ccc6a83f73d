// Loads URDF files of rigidsum-view in MuJoCo (its WebAssembly build) and
// compares what MuJoCo compiled with what each file says: every link's mass
// and CG to the bit, and its inertia tensor, which MuJoCo keeps as principal
// moments and a quaternion, rebuilt and within 1e-13 of the largest element.
// A file whose totals it warns are not physically possible must be refused.
// A link whose moments MuJoCo refuses for the triangle inequality (a flat
// body on its limit) is loaded again with balanceinertia="true", which
// averages its moments: there the mass and CG alone are compared, and the
// script says so.
//   node urdf_in_mujoco.mjs MUJOCO_JS FILE.urdf...
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';

const [moduleFile, ...files] = process.argv.slice(2);
const loadMujoco = (await import(pathToFileURL(moduleFile).href)).default;
const mj = await loadMujoco();

// The links of a URDF file with their inertial values, numbers as written.
function linksOf(text) {
  const links = [];
  for (const match of text.matchAll(/<link name="([^"]*)">([\s\S]*?)<\/link>/g)) {
    const body = match[2];
    const xyz = /<origin xyz="([^"]*)"/.exec(body)[1].split(' ').map(Number);
    const mass = Number(/<mass value="([^"]*)"/.exec(body)[1]);
    const inertia = {};
    for (const name of ['ixx', 'ixy', 'ixz', 'iyy', 'iyz', 'izz']) inertia[name] = Number(new RegExp(`${name}="([^"]*)"`).exec(body)[1]);
    links.push({ name: match[1], xyz, mass, inertia });
  }
  return links;
}

function load(xml) {
  try {
    return { model: mj.MjModel.from_xml_string(xml) };
  } catch (e) {
    return { error: typeof e === 'number' && mj.getExceptionMessage ? String(mj.getExceptionMessage(e)) : String(e.message ?? e) };
  }
}

// The tensor R diag(d) R^T of principal moments d along the axes of quaternion q (w, x, y, z).
function tensor(d, q) {
  const [w, x, y, z] = q;
  const R = [
    [1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
    [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
    [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)],
  ];
  const I = (i, j) => R[i][0] * d[0] * R[j][0] + R[i][1] * d[1] * R[j][1] + R[i][2] * d[2] * R[j][2];
  return { ixx: I(0, 0), ixy: I(0, 1), ixz: I(0, 2), iyy: I(1, 1), iyz: I(1, 2), izz: I(2, 2) };
}

let failures = 0, links = 0;
const fail = (text) => { console.log(`FAIL: ${text}`); ++failures; };
for (const file of files) {
  const text = fs.readFileSync(file, 'utf8');
  let { model, error } = load(text);
  if (text.includes('<!-- warning: the totals are not physically possible')) {
    // The file says so: MuJoCo must refuse it too.
    if (model) fail(`${file}: MuJoCo loads totals the file calls not physically possible`);
    else console.log(`note: ${file}: totals not physically possible, refused by MuJoCo as by the file's warning`);
    continue;
  }
  let balanced = false;
  if (!model && /A \+ B >= C|triangle/i.test(error)) {
    ({ model, error } = load(text.replace('<compiler fusestatic="false"/>', '<compiler fusestatic="false" balanceinertia="true"/>')));
    balanced = true;
    console.log(`note: ${file}: MuJoCo refuses its moments for the triangle inequality; loaded with balanceinertia, mass and CG compared alone`);
  }
  if (!model) { fail(`${file}: MuJoCo does not load it: ${error}`); continue; }
  for (const link of linksOf(text)) {
    ++links;
    const b = mj.mj_name2id(model, mj.mjtObj.mjOBJ_BODY.value, link.name);
    if (b < 0) { fail(`${file}: link ${link.name} is no body in MuJoCo (fused?)`); continue; }
    const where = `${file}: ${link.name}`;
    if (!Object.is(model.body_mass[b], link.mass)) fail(`${where}: mass ${model.body_mass[b]}, the file ${link.mass}`);
    for (let k = 0; k < 3; ++k)
      if (!Object.is(model.body_ipos[3 * b + k], link.xyz[k])) fail(`${where}: CG ${k} ${model.body_ipos[3 * b + k]}, the file ${link.xyz[k]}`);
    if (balanced) continue;
    const d = [0, 1, 2].map((k) => model.body_inertia[3 * b + k]);
    const q = [0, 1, 2, 3].map((k) => model.body_iquat[4 * b + k]);
    const got = tensor(d, q);
    const scale = Math.max(...Object.values(link.inertia).map(Math.abs));
    for (const [name, want] of Object.entries(link.inertia))
      if (!(Math.abs(got[name] - want) <= 1e-13 * scale)) fail(`${where}: ${name} ${got[name]}, the file ${want} (off by ${Math.abs(got[name] - want) / scale} of the largest)`);
  }
}
console.log(`${files.length} URDF files, ${links} links loaded in MuJoCo ${mj.mj_versionString ? mj.mj_versionString() : ''}; ${failures} failures`);
process.exit(failures === 0 && links > 0 ? 0 : 1);
