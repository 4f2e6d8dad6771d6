// The indicator set computed by the npm package technicalindicators, for the
// indicator benchmark: reads the bars the benchmark wrote, runs the set
// `rounds` times and prints the fastest round in nanoseconds.
//   node technicalindicators_run.js BARS.json ROUNDS
const fs = require('fs');
const ti = require('technicalindicators');

const [file, roundsText] = process.argv.slice(2);
const { close, high, low } = JSON.parse(fs.readFileSync(file, 'utf8'));
const rounds = Number(roundsText) || 5;

function indicatorSet() {
  const out = [];
  for (const period of [5, 10, 20, 30]) out.push(ti.SMA.calculate({ period, values: close }));
  out.push(ti.BollingerBands.calculate({ period: 20, stdDev: 2, values: close }));
  out.push(ti.MACD.calculate({ values: close, fastPeriod: 12, slowPeriod: 26, signalPeriod: 9,
                               SimpleMAOscillator: false, SimpleMASignal: false }));
  out.push(ti.RSI.calculate({ values: close, period: 24 }));
  out.push(ti.Stochastic.calculate({ high, low, close, period: 14, signalPeriod: 3 }));
  return out;
}

let best = Infinity;
for (let r = 0; r < rounds; ++r) {
  const start = process.hrtime.bigint();
  const result = indicatorSet();
  const took = Number(process.hrtime.bigint() - start);
  if (result.length !== 8) throw new Error('indicator set incomplete');
  best = Math.min(best, took);
}
console.log(best);
