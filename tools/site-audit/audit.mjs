// axe-core and Lighthouse over the pages of a compiled tour served over
// HTTP, in Debian's Chromium through puppeteer-core.
//
//   node audit.mjs BASE_URL CHROMIUM KIND=PAGE...
//
// axe-core runs on every page given; Lighthouse, with its default mobile
// emulation, on the home page and the scene page. What they find is
// printed; the exit status is not 0 only when the tooling itself failed.
import {createRequire} from 'node:module';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const [base, chromium, ...pageArgs] = process.argv.slice(2);
const pages = pageArgs.map(arg => {
  const at = arg.indexOf('=');
  return {kind: arg.slice(0, at), file: arg.slice(at + 1), url: new URL(arg.slice(at + 1), base).href};
});
const impacts = ['critical', 'serious', 'moderate', 'minor'];
const lighthouseKinds = ['home', 'scene'];
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const shownItems = 5;

async function axeViolations(browser, page) {
  const tab = await browser.newPage();
  try {
    await tab.setViewport({width: 360, height: 740});
    await tab.goto(page.url, {waitUntil: 'load'});
    await tab.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
    return await tab.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']})).violations
      .map(v => ({id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map(n => n.target.join(' '))})));
  } finally {
    await tab.close();
  }
}

function printAxe(page, violations) {
  console.log(`\n== axe-core: ${page.file} (${page.kind}), 360x740`);
  if (!violations.length) console.log('   no violations');
  for (const impact of impacts) {
    const found = violations.filter(v => (v.impact || 'minor') === impact);
    if (!found.length) continue;
    console.log(`   ${impact}:`);
    for (const v of found) {
      console.log(`     ${v.id}: ${v.help} (${v.nodes.length} node${v.nodes.length === 1 ? '' : 's'})`);
      for (const target of v.nodes.slice(0, shownItems)) console.log(`       ${target}`);
      if (v.nodes.length > shownItems) console.log(`       ... and ${v.nodes.length - shownItems} more`);
    }
  }
}

async function lighthouseReport(browser, page) {
  const tab = await browser.newPage();
  try {
    const result = await lighthouse(page.url, {logLevel: 'error', output: 'json', onlyCategories: categories},
                                     undefined, tab);
    if (!result) throw new Error(`Lighthouse gave no result for ${page.url}`);
    return result.lhr;
  } finally {
    await tab.close();
  }
}

// An item of an audit's details: the element or file it is about, with the
// sizes where the audit gives them.
function describeItem(item) {
  const node = item.node || (item.tapTarget) || {};
  const what = node.snippet || node.selector || item.url || JSON.stringify(item).slice(0, 120);
  const sizes = ['displayedSize', 'actualSize', 'expectedSize'].filter(k => item[k]).map(k => `${k} ${item[k]}`);
  return (what + (sizes.length ? ` (${sizes.join(', ')})` : '')).replace(/\s+/g, ' ').slice(0, 200);
}

function printLighthouse(page, lhr) {
  console.log(`\n== Lighthouse, mobile: ${page.file} (${page.kind})`);
  console.log('   ' + categories.map(id => {
    const c = lhr.categories[id];
    return `${c.title} ${c.score === null ? '-' : Math.round(c.score * 100)}`;
  }).join(', '));
  if (lhr.runtimeError) console.log(`   runtime error: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
  for (const id of categories.slice(1)) {
    const category = lhr.categories[id];
    const failing = category.auditRefs.map(ref => lhr.audits[ref.id])
      .filter(a => a.score !== null && a.score < 1 && ['binary', 'numeric', 'metricSavings'].includes(a.scoreDisplayMode));
    console.log(`   ${category.title}: ${failing.length ? 'failing audits:' : 'no failing audits'}`);
    for (const a of failing) {
      const items = (a.details && Array.isArray(a.details.items)) ? a.details.items : [];
      console.log(`     ${a.id}: ${a.title}${items.length ? ` (${items.length} item${items.length === 1 ? '' : 's'})` : ''}`);
      for (const item of items.slice(0, shownItems)) console.log(`       ${describeItem(item)}`);
      if (items.length > shownItems) console.log(`       ... and ${items.length - shownItems} more`);
    }
  }
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu'],
});
try {
  for (const page of pages) printAxe(page, await axeViolations(browser, page));
  for (const page of pages.filter(p => lighthouseKinds.includes(p.kind))) printLighthouse(page, await lighthouseReport(browser, page));
} finally {
  await browser.close();
}
