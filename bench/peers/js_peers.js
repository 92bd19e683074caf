// The npm holiday libraries' side of the peer comparison: every holiday of every year 1970-2050,
// read with its date and name, through each library's own "holidays of a year" call. Times whole
// sweeps with the monotonic clock for about the given milliseconds, after one sweep of warm-up,
// and prints the median sweep as "<system> <ns per year> <holidays counted in one sweep>".
'use strict';

const path = require('path');
const modules = path.join(__dirname, 'node_modules');
const FIRST_YEAR = 1970;
const LAST_YEAR = 2050;
const YEARS = LAST_YEAR - FIRST_YEAR + 1;

function sweepJapaneseHolidays(JapaneseHolidays) {
  let holidays = 0, checksum = 0;
  for (let year = FIRST_YEAR; year <= LAST_YEAR; ++year) {
    for (const h of JapaneseHolidays.getHolidaysOf(year)) {
      ++holidays;
      checksum += h.month * 31 + h.date + h.name.length;
    }
  }
  return [holidays, checksum];
}

const sweeps = {
  // Computes a year once and keeps it; later calls build the list from that cache.
  'japanese-holidays': () => {
    const JapaneseHolidays = require(path.join(modules, 'japanese-holidays'));
    return () => sweepJapaneseHolidays(JapaneseHolidays);
  },
  // The same library on years it has not seen: it is loaded anew before every sweep, outside
  // the timed part, so each year of the sweep is computed once, as a first call computes it.
  'japanese-holidays-fresh': () => {
    const file = require.resolve(path.join(modules, 'japanese-holidays'));
    let JapaneseHolidays;
    const run = () => sweepJapaneseHolidays(JapaneseHolidays);
    run.prepare = () => {
      delete require.cache[file];
      JapaneseHolidays = require(file);
    };
    return run;
  },
  // A fixed table of dates; a year is the entries between its first and last day.
  '@holiday-jp/holiday_jp': () => {
    const holiday_jp = require(path.join(modules, '@holiday-jp/holiday_jp'));
    return () => {
      let holidays = 0, checksum = 0;
      for (let year = FIRST_YEAR; year <= LAST_YEAR; ++year) {
        const from = new Date(year, 0, 1), to = new Date(year, 11, 31);
        for (const h of holiday_jp.between(from, to)) {
          ++holidays;
          checksum += h.date.getDate() + h.name.length;
        }
      }
      return [holidays, checksum];
    };
  },
  // Rules for every country; only Japan's public holidays are counted.
  'date-holidays': () => {
    const Holidays = require(path.join(modules, 'date-holidays'));
    const hd = new Holidays('JP');
    return () => {
      let holidays = 0, checksum = 0;
      for (let year = FIRST_YEAR; year <= LAST_YEAR; ++year) {
        for (const h of hd.getHolidays(year)) {
          if (h.type !== 'public') continue;
          ++holidays;
          checksum += h.date.length + h.name.length + (h.substitute ? 1 : 0);
        }
      }
      return [holidays, checksum];
    };
  },
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function main() {
  const [system, budgetText] = process.argv.slice(2);
  if (!sweeps[system]) {
    process.stderr.write(`usage: node js_peers.js ${Object.keys(sweeps).join('|')} [BUDGET_MS]\n`);
    process.exit(2);
  }
  const budgetNs = BigInt(Math.round(Number(budgetText || 500) * 1e6));
  const run = sweeps[system]();
  const prepare = run.prepare || (() => {});
  prepare();
  const [count] = run();  // warm-up
  const times = [];
  let sink = 0;
  const end = process.hrtime.bigint() + budgetNs;
  do {
    prepare();  // untimed
    const start = process.hrtime.bigint();
    const [holidays, checksum] = run();
    const stop = process.hrtime.bigint();
    sink += checksum;
    if (holidays !== count) throw new Error(`${system}: ${holidays} holidays, then ${count}`);
    times.push(Number(stop - start));
  } while (process.hrtime.bigint() < end || times.length < 5);
  if (sink < 0) console.error(sink);
  console.log(`${system} ${(median(times) / YEARS).toFixed(1)} ${count}`);
}

main();
