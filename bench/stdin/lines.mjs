// Two halves of the standard-input benchmark (bench/stdin/run.sh):
//   node lines.mjs generate N   N lines of colour texts in mixed notations,
//                               the same lines on every run (seeded)
//   node lines.mjs colorjs      each line of standard input read by
//                               colorjs.io, mapped into sRGB as CSS Color 4
//                               maps it, and written as #rrggbb
import Color from "colorjs.io";
import { createInterface } from "node:readline";

const [mode, count] = process.argv.slice(2);

function generate(n) {
    let seed = 0x5eed1e55;
    const random = () => {
        seed = (seed + 0x6d2b79f5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const between = (low, high) => low + (high - low) * random();
    const f = (value, decimals) => Number(value.toFixed(decimals)).toString();
    const hex = () => Math.floor(random() * 256).toString(16).padStart(2, "0");
    const names = ["skyblue", "darkorange", "rebeccapurple", "teal", "gold", "slategray", "tomato", "navy"];
    // Every notation both sides read, outside sRGB too (lab, lch, oklch,
    // display-p3 and rec2020 reach beyond it).
    const makers = [
        () => `#${hex()}${hex()}${hex()}`,
        () => `rgb(${Math.floor(between(0, 256))} ${Math.floor(between(0, 256))} ${Math.floor(between(0, 256))})`,
        () => `rgb(${Math.floor(between(0, 256))}, ${Math.floor(between(0, 256))}, ${Math.floor(between(0, 256))})`,
        () => `hsl(${f(between(0, 360), 1)} ${f(between(0, 100), 1)}% ${f(between(0, 100), 1)}%)`,
        () => `hwb(${f(between(0, 360), 1)} ${f(between(0, 50), 1)}% ${f(between(0, 50), 1)}%)`,
        () => `lab(${f(between(0, 100), 2)} ${f(between(-125, 125), 2)} ${f(between(-125, 125), 2)})`,
        () => `lch(${f(between(0, 100), 2)} ${f(between(0, 150), 2)} ${f(between(0, 360), 2)})`,
        () => `oklab(${f(between(0, 1), 3)} ${f(between(-0.4, 0.4), 3)} ${f(between(-0.4, 0.4), 3)})`,
        () => `oklch(${f(between(0, 100), 1)}% ${f(between(0, 0.37), 3)} ${f(between(0, 360), 1)})`,
        () => `color(display-p3 ${f(between(0, 1), 3)} ${f(between(0, 1), 3)} ${f(between(0, 1), 3)})`,
        () => `color(rec2020 ${f(between(0, 1), 3)} ${f(between(0, 1), 3)} ${f(between(0, 1), 3)})`,
        () => names[Math.floor(random() * names.length)],
    ];
    const chunk = [];
    for (let i = 0; i < n; ++i) {
        chunk.push(makers[i % makers.length]());
        if (chunk.length === 10000) {
            process.stdout.write(chunk.join("\n") + "\n");
            chunk.length = 0;
        }
    }
    if (chunk.length)
        process.stdout.write(chunk.join("\n") + "\n");
}

async function colorjs() {
    const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, "0");
    let out = [];
    let failed = 0;
    for await (const line of createInterface({ input: process.stdin, crlfDelay: Infinity })) {
        try {
            const srgb = new Color(line).to("srgb").toGamut({ method: "css" });
            out.push(`#${srgb.coords.map(byte).join("")}`);
        } catch {
            ++failed;
        }
        if (out.length === 10000) {
            process.stdout.write(out.join("\n") + "\n");
            out = [];
        }
    }
    process.stdout.write(out.length ? out.join("\n") + "\n" : "");
    if (failed)
        process.stderr.write(`${failed} lines not read\n`);
}

if (mode === "generate")
    generate(Number(count));
else if (mode === "colorjs")
    await colorjs();
else
    throw new Error("usage: node lines.mjs generate N | colorjs");
