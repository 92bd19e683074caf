// The npm side of the business-day comparison: moment-business-days, the most used business-day
// package, with the published holiday dataset @holiday-jp/holiday_jp as its holiday list and
// Saturday and Sunday off. Times businessAdd for n = 1, 250, 10,000 and businessDiff over 1, 10
// and 100 years from start days spread over a year, for about the given milliseconds each after
// one warm-up call, and prints "<operation> <size> <median ns per call>".
'use strict';

const path = require('path');
const modules = path.join(__dirname, 'node_modules');
const moment = require(path.join(modules, 'moment'));
require(path.join(modules, 'moment-business-days'));
const holidays = require(path.join(modules, '@holiday-jp/holiday_jp/lib/holidays.js'));

moment.updateLocale('ja', {
  holidays: Object.keys(holidays),
  holidayFormat: 'YYYY-MM-DD',
  workingWeekdays: [1, 2, 3, 4, 5],
});

const START = moment('2026-05-07', 'YYYY-MM-DD');
const startOf = (i) => START.clone().add(i % 365, 'days');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function measure(call, budgetMs) {
  call(0);  // warm-up
  const times = [];
  const end = process.hrtime.bigint() + BigInt(Math.round(budgetMs * 1e6));
  let i = 1;
  do {
    const t0 = process.hrtime.bigint();
    call(i++);
    times.push(Number(process.hrtime.bigint() - t0));
  } while (process.hrtime.bigint() < end || times.length < 3);
  return median(times);
}

function main() {
  const budgetMs = Number(process.argv[2] || 300);
  let sink = 0;
  for (const n of [1, 250, 10000]) {
    const ns = measure((i) => { sink += startOf(i).businessAdd(n).date(); }, budgetMs);
    console.log(`add ${n} ${ns.toFixed(0)}`);
  }
  for (const years of [1, 10, 100]) {
    const ns = measure((i) => {
      const from = startOf(i);
      sink += from.businessDiff(from.clone().add(years * 365, 'days'));
    }, budgetMs);
    console.log(`between ${years} ${ns.toFixed(0)}`);
  }
  if (sink < 0) console.error(sink);
}

main();
