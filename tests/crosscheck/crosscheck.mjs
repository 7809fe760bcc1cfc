// SPDX-License-Identifier: GPL-3.0-or-later
// Cross-checks glypho's implode encoder and explode decoder against node-pkware, an independent
// implementation of the PKWARE DCL implode format:
// - node-pkware decodes glypho's soft-font image to the font's PCL stream;
// - glypho's decoder decodes what node-pkware's encoder makes of a set of samples;
// - node-pkware decodes what glypho's encoder makes of the same samples.
// node-pkware's encoder mishandles inputs shorter than 3 bytes, so those go only the other way,
// and it makes broken images of data that does not compress (random bytes), which its own
// decoder rejects too: an image of node-pkware's is used only when node-pkware decodes it back.
// Its decoder does not check damaged input, so it is given valid streams only.
//
// node crosscheck.mjs IMPLODE_TOOL EXPLODE_TOOL FONT_STREAM FONT_IMAGE WORK_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

let pkware;
try {
  pkware = await import('node-pkware/simple');
} catch {
  // 77: ctest counts the test as skipped, with this line as its reason.
  console.error('node-pkware is not installed: run `npm ci --prefix tests/crosscheck` first');
  process.exit(77);
}

const [implodeTool, explodeTool, fontStreamFile, fontImageFile, workDir] = process.argv.slice(2);
mkdirSync(workDir, { recursive: true });

const arrayBuffer = (bytes) => bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
const theirExplode = (image) => Buffer.from(pkware.explode(arrayBuffer(image)));
const theirImplode = (data) => Buffer.from(pkware.implode(arrayBuffer(data), 'binary', 'large'));

function ourImplode(name, data) {
  const input = join(workDir, `${name}.bin`);
  const image = join(workDir, `${name}.ours.imp`);
  writeFileSync(input, data);
  execFileSync(implodeTool, [input, image]);
  return readFileSync(image);
}

function ourExplode(name, image) {
  const input = join(workDir, `${name}.theirs.imp`);
  const output = join(workDir, `${name}.out`);
  writeFileSync(input, image);
  execFileSync(explodeTool, [input, output]);
  return readFileSync(output);
}

let passed = 0;
let failed = 0;
function check(what, ok) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.error(`FAILED: ${what}`);
  }
}

const fontStream = readFileSync(fontStreamFile);
const fontImage = readFileSync(fontImageFile);
check('node-pkware decodes the soft-font image to the font stream',
      theirExplode(fontImage).equals(fontStream));

let seed = 12345;
const random = Buffer.alloc(6000);
for (let i = 0; i < random.length; i++) {
  seed = (seed * 1103515245 + 12345) & 0x7fffffff;
  random[i] = seed >> 16;
}
let text = '';
for (let i = 0; i < 200; i++) text += `Line ${i} of a document printed in VISCII.\r\n`;
const samples = {
  font: fontStream,
  text: Buffer.from(text, 'latin1'),
  random,
  letters: Buffer.from(Array.from(random, (byte) => 0x61 + (byte & 7))),
  zeros: Buffer.alloc(3000),
  three: Buffer.from('abc'),
  two: Buffer.from('ab'),
  one: Buffer.from('x'),
  empty: Buffer.alloc(0),
};
for (const [name, data] of Object.entries(samples)) {
  check(`node-pkware decodes glypho's image of "${name}"`,
        theirExplode(ourImplode(name, data)).equals(data));
  if (data.length < 3) continue;
  const theirs = theirImplode(data);
  let valid = false;
  try {
    valid = theirExplode(theirs).equals(data);
  } catch {
    valid = false;
  }
  if (!valid) {
    console.log(`skipped: node-pkware cannot decode its own image of "${name}"`);
    continue;
  }
  check(`glypho decodes node-pkware's image of "${name}"`, ourExplode(name, theirs).equals(data));
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
