// What the phone-page checks measure inside a page. Each probe answers a
// list of [element, problem] pairs, the element named so that it can be
// found in the page's source; the map probe also answers its links.
({
  describe(el) {
    let name = el.tagName.toLowerCase();
    if (el.id) name += '#' + el.id;
    const classes = (el.getAttribute('class') || '').trim();
    if (classes) name += '.' + classes.split(/\s+/).join('.');
    for (const attribute of ['href', 'src']) {
      if (el.hasAttribute(attribute)) {
        name += `[${attribute}="${el.getAttribute(attribute)}"]`;
        break;
      }
    }
    const picture = el.querySelector('img');
    const text = (el.textContent || el.getAttribute('alt') || (picture && 'img ' + picture.getAttribute('src')) || '')
      .replace(/\s+/g, ' ').trim();
    if (text) name += ` "${text.length > 40 ? text.slice(0, 40) + '...' : text}"`;
    return name;
  },

  shown(el) {
    return el.getClientRects().length > 0;
  },

  box(r) {
    return `${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}`;
  },

  structure() {
    const out = [];
    const lang = document.documentElement.getAttribute('lang');
    if (!lang || !lang.trim()) out.push(['html', 'has no lang']);
    const h1 = document.querySelectorAll('h1').length;
    if (h1 !== 1) out.push(['h1', `${h1} on the page, one wanted`]);
    if (!document.querySelector('main')) out.push(['main', 'missing']);
    if (document.compatMode !== 'CSS1Compat') out.push(['<!DOCTYPE html>', 'missing: the page is in quirks mode']);
    if (!document.querySelector('meta[name="viewport"]')) out.push(['meta[name="viewport"]', 'missing']);
    return out;
  },

  // The text of the paragraphs in main (in body where there is no main):
  // each element that holds some of it directly, in its computed size.
  textSize(least) {
    const root = document.querySelector('main') || document.body;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const seen = new Set(), out = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const el = node.parentElement;
      if (!node.textContent.trim() || seen.has(el) || !el.closest('p') || !this.shown(el)) continue;
      seen.add(el);
      const size = parseFloat(getComputedStyle(el).fontSize);
      if (size < least) out.push([this.describe(el), `text is ${+size.toFixed(1)} px`]);
    }
    return out;
  },

  // The page's width, and the outermost elements reaching past the window.
  overflow() {
    const width = window.innerWidth, page = document.documentElement.scrollWidth;
    if (page <= width) return [];
    const out = [['html', `the page is ${page} px wide`]];
    const past = el => el.getBoundingClientRect().right > width + 0.5;
    for (const el of [document.body, ...document.body.querySelectorAll('*')]) {
      if (past(el) && (el === document.body || !past(el.parentElement)))
        out.push([this.describe(el), `reaches ${Math.round(el.getBoundingClientRect().right)} px`]);
    }
    return out;
  },

  navTargets(least) {
    if (!document.querySelector('nav.scene')) return [['nav.scene', 'missing']];
    const links = document.querySelectorAll('nav.scene a');
    if (!links.length) return [['nav.scene', 'holds no links']];
    const out = [];
    for (const a of links) {
      const r = a.getBoundingClientRect();
      if (r.width < least || r.height < least)
        out.push([this.describe(a), `${+r.width.toFixed(1)}x${+r.height.toFixed(1)} px`]);
    }
    return out;
  },

  // Each .map: its picture shown, every link's box inside the picture's.
  mapSpots() {
    const out = [], links = [];
    for (const img of document.querySelectorAll('img[usemap]')) out.push([this.describe(img), 'uses an image map']);
    const maps = document.querySelectorAll('.map');
    if (!maps.length) out.push(['div.map', 'missing']);
    for (const map of maps) {
      const img = map.querySelector('img');
      const picture = img && img.getBoundingClientRect();
      if (!picture || picture.width < 1 || picture.height < 1) {
        out.push([this.describe(map), 'shows no map picture']);
        continue;
      }
      const spots = map.querySelectorAll('a');
      if (!spots.length) out.push([this.describe(map), 'holds no links']);
      for (const a of spots) {
        const r = a.getBoundingClientRect();
        if (r.left < picture.left - 0.5 || r.top < picture.top - 0.5 ||
            r.right > picture.right + 0.5 || r.bottom > picture.bottom + 0.5)
          out.push([this.describe(a), `box ${this.box(r)} is not inside the map picture ${this.box(picture)}`]);
        links.push([this.describe(a), a.getAttribute('href') || '']);
      }
    }
    return {failures: out, links};
  },

  // Every picture loaded (lazy ones too), none shown wider than its file or
  // out of its proportions. object-fit other than fill keeps the proportions.
  async pictures() {
    const images = [...document.images];
    for (const img of images) img.loading = 'eager';
    await Promise.all(images.map(img => img.complete ? null : new Promise(done => {
      img.addEventListener('load', done, {once: true});
      img.addEventListener('error', done, {once: true});
      setTimeout(done, 10000);
    })));
    const out = [];
    for (const img of images) {
      if (!img.complete || !img.naturalWidth) {
        out.push([this.describe(img), 'does not load']);
        continue;
      }
      if (!this.shown(img)) continue;
      const s = getComputedStyle(img), px = v => parseFloat(v) || 0;
      const r = img.getBoundingClientRect();
      const w = r.width - px(s.borderLeftWidth) - px(s.borderRightWidth) - px(s.paddingLeft) - px(s.paddingRight);
      const h = r.height - px(s.borderTopWidth) - px(s.borderBottomWidth) - px(s.paddingTop) - px(s.paddingBottom);
      const file = `${img.naturalWidth}x${img.naturalHeight}`;
      if (w > img.naturalWidth + 0.5) out.push([this.describe(img), `shown ${+w.toFixed(1)} px wide, the file is ${file}`]);
      if (s.objectFit !== 'fill' || w < 1 || h < 1) continue;
      const stretch = (w / h) / (img.naturalWidth / img.naturalHeight) - 1;
      if (Math.abs(stretch) > 0.01)
        out.push([this.describe(img), `shown ${+w.toFixed(1)}x${+h.toFixed(1)} px, the file is ${file}: out of proportion by ${(stretch * 100).toFixed(1)}%`]);
    }
    return out;
  },
})
