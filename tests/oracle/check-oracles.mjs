// Reads a generated table of CSS colour texts with tinctavo-convert and with
// two outside references, colorjs.io (by the editors of CSS Color 4) and
// culori, each with CSS Color 4's gamut mapping into sRGB; then writes all
// 162 constants in each colour function and has colorjs.io read them back.
// Usage: node check-oracles.mjs TINCTAVO-CONVERT
import Color from "colorjs.io";
import { parse, toGamut, differenceEuclidean, converter } from "culori";
import { execFileSync, spawnSync } from "node:child_process";

const convert = process.argv[2];
let failures = 0;
const fail = (message) => {
    if (++failures <= 40) console.log(`FAIL ${message}`);
};

// A seeded generator, so that every run checks the same table.
let seed = 0x7e57ab1e;
const random = () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};
const between = (low, high) => low + (high - low) * random();
const pick = (list) => list[Math.floor(random() * list.length)];
const fixed = (value, decimals) => Number(value.toFixed(decimals)).toString();
// Numbers written as CSS allows: exponents, a leading dot, a plus sign.
const spelt = (value, decimals) => {
    const text = fixed(value, decimals);
    switch (Math.floor(random() * 6)) {
    case 0:
        return value >= 0 ? `+${text}` : text;
    case 1:
        return text.replace(/^0\./, ".").replace(/^-0\./, "-.");
    case 2:
        return `${fixed(value * 100, decimals)}e-2`;
    default:
        return text;
    }
};
const hue = () => {
    const degrees = between(-400, 760);
    switch (pick(["", "deg", "rad", "grad", "turn", "DEG", "Turn"])) {
    case "deg":
        return `${spelt(degrees, 2)}deg`;
    case "DEG":
        return `${spelt(degrees, 2)}DEG`;
    case "rad":
        return `${fixed((degrees * Math.PI) / 180, 5)}rad`;
    case "grad":
        return `${fixed(degrees / 0.9, 3)}grad`;
    case "turn":
        return `${fixed(degrees / 360, 6)}turn`;
    case "Turn":
        return `${fixed(degrees / 360, 6)}Turn`;
    default:
        return spelt(degrees, 2);
    }
};
const percent = (low, high) => `${spelt(between(low, high), 2)}%`;
const maybeNone = (text) => (random() < 0.05 ? "none" : text);
const alphaOne = () => pick(["", "", " / 1", " / 100%", " / 1.0"]);
const hex2 = (v) => v.toString(16).padStart(2, "0");

const families = {
    hslModern: () => `hsl(${maybeNone(hue())} ${percent(0, 100)} ${percent(0, 100)}${alphaOne()})`,
    hslLegacy: () =>
        `${pick(["hsl", "hsla", "HSL"])}(${hue()}, ${percent(0, 100)}, ${percent(0, 100)}${pick(["", ", 1", ", 100%"])})`,
    hwb: () => `hwb(${maybeNone(hue())} ${percent(0, 60)} ${percent(0, 60)}${alphaOne()})`,
    lab: () =>
        random() < 0.3
            ? `lab(${percent(0, 100)} ${percent(-100, 100)} ${percent(-100, 100)}${alphaOne()})`
            : `lab(${spelt(between(0, 100), 2)} ${spelt(between(-125, 125), 2)} ${spelt(between(-125, 125), 2)}${alphaOne()})`,
    lch: () =>
        `${pick(["lch", "LCH"])}(${spelt(between(0, 100), 2)} ${maybeNone(spelt(between(0, 150), 2))} ${maybeNone(hue())}${alphaOne()})`,
    oklab: () =>
        random() < 0.3
            ? `oklab(${percent(0, 100)} ${percent(-100, 100)} ${percent(-100, 100)}${alphaOne()})`
            : `oklab(${spelt(between(0, 1), 4)} ${spelt(between(-0.4, 0.4), 4)} ${spelt(between(-0.4, 0.4), 4)}${alphaOne()})`,
    oklch: () =>
        `oklch(${random() < 0.5 ? percent(0, 100) : spelt(between(0, 1), 4)} ${spelt(between(0, 0.4), 4)} ${hue()}${alphaOne()})`,
    color: () => {
        const space = pick(["srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "xyz",
            "xyz-d50", "xyz-d65", "Display-P3"]);
        const value = () => (random() < 0.2 ? percent(-10, 110) : spelt(between(-0.1, 1.1), 4));
        return `color(${space} ${value()} ${value()} ${maybeNone(value())}${alphaOne()})`;
    },
    rgbModern: () => {
        const channel = () =>
            random() < 0.3 ? percent(0, 100) : maybeNone(spelt(between(0, 255), pick([0, 0, 1, 2])));
        return `rgb(${channel()} ${channel()} ${channel()}${alphaOne()})`;
    },
    rgbLegacy: () => {
        const bytes = [0, 0, 0].map(() => Math.floor(between(0, 256)));
        return `${pick(["rgb", "rgba", "RGBA"])}(${bytes.join(", ")}${pick(["", ", 1", ", 100%"])})`;
    },
    hexAlpha: () => {
        const bytes = [0, 0, 0].map(() => Math.floor(between(0, 256)));
        return random() < 0.5
            ? `#${bytes.map(hex2).join("")}${pick(["ff", "FF"])}`
            : `#${bytes.map((b) => (b >> 4).toString(16)).join("")}${pick(["f", "F"])}`;
    },
};

// Far outside sRGB on purpose, where a plain clip turns the hue.
const farOutside = () =>
    pick([
        () => `oklch(${percent(30, 90)} ${spelt(between(0.3, 0.4), 3)} ${hue()})`,
        () => `lch(${spelt(between(30, 90), 1)} ${spelt(between(110, 150), 1)} ${hue()})`,
        () => `color(rec2020 ${spelt(between(0, 1), 3)} ${spelt(between(0, 1), 3)} ${spelt(between(0, 1), 3)})`,
        () => `color(display-p3 ${pick(["0", "1"])} ${spelt(between(0, 1), 3)} ${pick(["0", "1"])})`,
    ])();

const texts = [];
for (const make of Object.values(families))
    for (let i = 0; i < 90; ++i)
        texts.push(make());
for (let i = 0; i < 120; ++i)
    texts.push(farOutside());

const colorjsClip = (color) => color.to("srgb").toGamut({ method: "clip" });
const toOklab = converter("oklab");
const mapCulori = toGamut("rgb", "oklch", differenceEuclidean("oklab"), 0.02);
const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
const oklabOfBytes = (bytes) => new Color("srgb", bytes.map((b) => b / 255)).to("oklab").coords;
const deltaEOK = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const bytesOfWeb = (web) => [1, 3, 5].map((i) => parseInt(web.slice(i, i + 2), 16));

// What each reference shows: bytes, whether the colour lay in sRGB, and for
// colorjs.io what a plain clip would show.
function references(text) {
    const lower = text.toLowerCase(); // CSS keywords and units are any letter case
    const found = [];
    try {
        const color = new Color(lower);
        const srgb = color.to("srgb");
        const inGamut = srgb.inGamut();
        found.push({
            name: "colorjs.io",
            bytes: srgb.toGamut({ method: "css" }).coords.map(byte),
            inGamut,
            clip: colorjsClip(color).coords.map(byte),
        });
    } catch {
        // culori may read what colorjs.io does not
    }
    // culori 4 keeps Rec. 2020's camera curve, which style sheets left for
    // the display's gamma of 2.4; there colorjs.io alone is the reference.
    if (lower.includes("rec2020"))
        return found;
    try {
        const parsed = parse(lower);
        if (parsed) {
            const rgb = converter("rgb")(parsed);
            const inGamut = [rgb.r, rgb.g, rgb.b].every((v) => (v ?? 0) >= -1e-6 && (v ?? 0) <= 1 + 1e-6);
            const mapped = mapCulori(parsed);
            found.push({ name: "culori", bytes: [mapped.r, mapped.g, mapped.b].map((v) => byte(v ?? 0)), inGamut });
        }
    } catch {
        // culori refuses some spellings colorjs.io takes
    }
    return found;
}

// Ours, for every text at once: one line of #RRGGBB each.
const ours = spawnSync(convert, ["--format", "web", "--", ...texts], { encoding: "utf8" });
const lines = ours.stdout.split("\n").filter(Boolean);
if (ours.status !== 0 || lines.length !== texts.length) {
    console.log(ours.stderr);
    fail(`tinctavo-convert read ${lines.length} of ${texts.length} texts (status ${ours.status})`);
}
const mappedNotes = ours.stderr.split("\n").filter((line) => line.includes("lies outside sRGB")).length;

let compared = 0;
let outside = 0;
let clipFarther = 0;
for (let i = 0; i < texts.length && i < lines.length; ++i) {
    const text = texts[i];
    const mine = bytesOfWeb(lines[i]);
    const refs = references(text);
    if (refs.length === 0) {
        fail(`${text}: neither reference reads it`);
        continue;
    }
    for (const ref of refs) {
        ++compared;
        if (ref.inGamut) {
            if (mine.some((v, c) => Math.abs(v - ref.bytes[c]) > 1))
                fail(`${text}: ${lines[i]} but ${ref.name} shows ${ref.bytes}`);
            continue;
        }
        const distance = deltaEOK(oklabOfBytes(mine), oklabOfBytes(ref.bytes));
        if (distance > 0.03)
            fail(`${text}: ${lines[i]} is ${distance.toFixed(4)} from ${ref.name}'s ${ref.bytes}`);
        if (ref.clip) {
            ++outside;
            if (deltaEOK(oklabOfBytes(ref.clip), oklabOfBytes(ref.bytes)) > 0.03)
                ++clipFarther;
        }
    }
}
if (clipFarther < 50)
    fail(`only ${clipFarther} texts where a plain clip would be farther than 0.03`);

// Every constant in every colour function, read back by colorjs.io.
const names = execFileSync(convert, ["--list"], { encoding: "utf8" })
    .split("\n")
    .filter(Boolean)
    .map((line) => line.split("=")[0]);
const webOf = execFileSync(convert, ["--format", "web", ...names], { encoding: "utf8" }).split("\n");
let written = 0;
for (const key of ["hsl", "hwb", "lab", "lch", "oklab", "oklch"]) {
    const out = execFileSync(convert, ["--format", key, ...names], { encoding: "utf8" }).split("\n");
    names.forEach((name, i) => {
        ++written;
        const back = new Color(out[i]).to("srgb").toString({ format: "hex", collapse: false }).toUpperCase();
        if (back !== webOf[i])
            fail(`${name} written ${out[i]} reads back in colorjs.io as ${back}, not ${webOf[i]}`);
    });
}

console.log(`${texts.length} texts, ${compared} comparisons with the references, ${outside} outside sRGB ` +
    `(${clipFarther} where a plain clip would be farther than deltaE-OK 0.03, ${mappedNotes} said mapped); ` +
    `${names.length} constants in 6 colour functions (${written} texts) read back by colorjs.io; ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
