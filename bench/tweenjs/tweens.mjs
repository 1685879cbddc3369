// The tween.js side of bench/tween_compare.sh: the same 10,000 position tweens as
// bench_tween_compare.cpp (ease in-out quad, back and forth for ever, 60 frames a second),
// timed over the same frames, with the same checksum of where everything ends up.
import { Easing, Group, Tween } from '@tweenjs/tween.js';

const count = Number(process.argv[2] ?? 10000), frames = Number(process.argv[3] ?? 400), frameMs = 1000 / 60;
const group = new Group();
const objects = [];
for (let i = 0; i < count; ++i) {
  const o = { x: 0, y: 0 };
  objects.push(o);
  const seconds = 0.6 + (i % 9) * 0.15;
  const tween = new Tween(o)
    .to({ x: i % 100, y: Math.floor(i / 100) }, seconds * 1000)
    .easing(Easing.Quadratic.InOut)
    .repeat(Infinity)
    .yoyo(true);
  group.add(tween);
  tween.start(0);
}
const start = process.hrtime.bigint();
for (let f = 1; f <= frames; ++f) group.update(f * frameMs);
const ms = Number(process.hrtime.bigint() - start) / 1e6;
let sum = 0;
for (const o of objects) sum += o.x + o.y;
console.log(`tween.js ${(ms / frames).toFixed(4)} ms/frame checksum ${sum.toFixed(1)}`);
