// The page's one script. Every word that comes from the description or the server is put in as
// text (textContent), never as HTML, so that a description holding markup shows it as written.
"use strict";

const page = {
  plat: null, // the plat as a line of veldorin batch, its courses edited in place
  lineToCall: [], // the call each course of the plat belongs to, by course line - 1
  asked: 0, // the number of the latest check asked; an older answer is dropped
  drawingUrl: null,
  edited: null, // the course input whose text the latest check carries
};

function $(id) {
  return document.getElementById(id);
}

function element(tag, words, className) {
  const e = document.createElement(tag);
  if (words !== undefined && words !== null) e.textContent = String(words);
  if (className) e.className = className;
  return e;
}

function say(words) {
  $("message").textContent = words || "";
}

// Fixed decimals with thousands separators, whatever the browser's language.
function fixed(value, decimals) {
  return value.toLocaleString("en-US", {
    minimumFractionDigits: decimals,
    maximumFractionDigits: decimals,
  });
}

// Whole numbers rounded as the program rounds them: halves away from zero.
function whole(value) {
  return fixed(Math.sign(value) * Math.round(Math.abs(value)), 0);
}

// Past a billion to one the gap is the arithmetic's rounding, not the survey's.
function ratio(value) {
  return value >= 1e9 ? "better than 1:1,000,000,000" : "1:" + whole(value);
}

function platName() {
  return $("name").value.trim() || "PLAT";
}

async function answerOf(response) {
  const type = response.headers.get("Content-Type") || "";
  if (type.startsWith("application/json")) return response.json();
  return { error: "the server answered " + response.status + " " + response.statusText };
}

function postJson(path, object) {
  return fetch(path, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(object),
  });
}

function wordsOnOneLine(words) {
  return String(words).replace(/<br \/>/g, " ").replace(/\s+/g, " ").trim();
}

// The calls, each beside the words it came from; left-out parts where they stood.
function showCalls(report) {
  const body = $("calls").tBodies[0];
  body.replaceChildren();
  page.lineToCall = [];
  const leftOutAfter = new Map();
  for (const part of report.left_out) {
    if (part.in_commencement) continue;
    const after = part.position || 0;
    if (!leftOutAfter.has(after)) leftOutAfter.set(after, []);
    leftOutAfter.get(after).push(part);
  }
  const addLeftOut = (after) => {
    for (const part of leftOutAfter.get(after) || []) body.append(leftOutRow(part));
  };
  addLeftOut(0);
  let line = 0;
  report.calls.forEach((call, i) => {
    const row = document.createElement("tr");
    if (call.repair) row.className = "repaired";
    else if (call.doubts.length) row.className = "doubtful";
    row.append(element("td", i + 1, "number"));

    const entered = document.createElement("td");
    const texts = call.course_texts;
    if (call.kind !== "curve" && texts.length === 1) {
      const input = document.createElement("input");
      input.className = "course";
      input.value = texts[0];
      input.dataset.index = String(line);
      input.spellcheck = false;
      input.autocomplete = "off";
      input.setAttribute("aria-label", "Course of call " + (i + 1));
      entered.append(input);
    } else {
      entered.append(element("span", call.entered, "entered"));
      entered.append(element("p", texts.length + " courses", "note"));
    }
    for (let k = 0; k < texts.length; ++k) page.lineToCall.push(i + 1);
    line += texts.length;
    row.append(entered);

    row.append(element("td", call.read));
    row.append(element("td", call.line + ":" + call.column, "place"));
    const words = element("td", wordsOnOneLine(call.words), "words");
    for (const note of call.notes || []) words.append(element("p", note, "note"));
    for (const doubt of call.doubts) words.append(element("p", "doubtful: " + doubt, "note"));
    if (call.repair) words.append(element("p", repairWords(call.repair), "note"));
    row.append(words);
    body.append(row);
    addLeftOut(i + 1);
  });
  // Parts that stood after the last call entered.
  for (const [after, parts] of leftOutAfter)
    if (after > report.calls.length) for (const part of parts) body.append(leftOutRow(part));
}

function repairWords(repair) {
  let words = "repaired: \u201c" + wordsOnOneLine(repair.words) + "\u201d read as " + repair.reading;
  for (const c of repair.candidates)
    words += "; " + c.reading + (c.precision ? ": closes " + ratio(c.precision) : "");
  return words;
}

function leftOutRow(part) {
  const row = document.createElement("tr");
  row.className = "left-out";
  row.append(element("td", "\u2013", "number"));
  const what = element("td", part.message + " (missing: " + part.missing + ")");
  what.colSpan = 2;
  for (const c of part.candidates)
    what.append(
      element(
        "p",
        "candidate " + c.reading + (c.precision ? ": closes " + ratio(c.precision) : ""),
        "note",
      ),
    );
  row.append(what);
  row.append(element("td", part.line + ":" + part.column, "place"));
  row.append(element("td", wordsOnOneLine(part.words), "words"));
  return row;
}

// What places the figure or tells of the land without being in it.
function showTies(report) {
  const box = $("ties");
  box.replaceChildren();
  if (report.commencement.length) {
    box.append(element("h2", "Commencement (leads to the point of beginning; not in the plat)"));
    const list = document.createElement("ul");
    for (const c of report.commencement)
      list.append(element("li", c.read + " \u2014 " + wordsOnOneLine(c.words)));
    box.append(list);
  }
  if (report.ties.length) {
    box.append(element("h2", "Ties and notes (they place points or tell of the land; not in the plat)"));
    const list = document.createElement("ul");
    for (const t of report.ties) list.append(element("li", wordsOnOneLine(t.words)));
    box.append(list);
  }
}

function showFigures(closure, area, lineToClose) {
  let words;
  if (closure.gap === 0) {
    words = "Closes exactly over " + fixed(closure.traverse_length, 2) + " feet of traverse.";
  } else {
    words =
      "Gap in closure " + fixed(closure.gap, 4) + " feet (easting error " +
      fixed(closure.easting_error, 4) + ", northing error " + fixed(closure.northing_error, 4) +
      "); " + fixed(closure.precision_per_10000, 2) + " feet per 10,000 feet of traverse" +
      (closure.precision_ratio ? ", " + ratio(closure.precision_ratio) : "") + ".";
  }
  $("closure").textContent = words;
  $("area").textContent =
    fixed(area.acres, 4) + " acres, " + whole(area.square_feet) + " square feet";
  $("line-to-close").textContent = lineToClose ? "Line to close: " + lineToClose : "";
}

function showBlunders(blunders) {
  const box = $("blunders");
  box.replaceChildren();
  if (!blunders || !blunders.length) return;
  const least = Number($("min-precision").value);
  box.append(
    element(
      "p",
      "The plat closes worse than 1:" + whole(least) +
        ". The single changes that would close it best:",
    ),
  );
  const list = document.createElement("ol");
  for (const b of blunders) {
    const call = page.lineToCall[b.line - 1];
    const closes = b.error_ratio > 0 ? "closes " + ratio(1 / b.error_ratio) : "closes exactly";
    list.append(
      element(
        "li",
        "Course " + b.line + (call ? " (call " + call + ")" : "") + ": " + b.description + ", " +
          b.as_it_stands + " \u2192 " + b.changed + "; " + closes,
      ),
    );
  }
  box.append(list);
}

function showAdjustment(adjustment) {
  const box = $("adjustment");
  box.replaceChildren();
  if (!adjustment) return;
  if (adjustment.refused) {
    box.append(element("p", "Not adjusted: " + adjustment.refused));
    return;
  }
  box.append(
    element(
      "p",
      "Adjusted (" + $("adjust").selectedOptions[0].textContent + "): " +
        fixed(adjustment.area_acres, 4) + " acres, " + whole(adjustment.area_square_feet) +
        " square feet",
    ),
  );
  const table = document.createElement("table");
  const head = document.createElement("tr");
  for (const h of ["Course", "Adjusted bearing", "Adjusted distance"]) head.append(element("th", h));
  table.append(head);
  for (const c of adjustment.courses) {
    const row = document.createElement("tr");
    row.append(element("td", c.line, "number"));
    row.append(element("td", c.adjusted_bearing));
    row.append(element("td", fixed(c.adjusted_distance, 2), "number"));
    table.append(row);
  }
  box.append(table);
}

function checkRequest() {
  const request = Object.assign({}, page.plat, { blunders: true });
  const least = $("min-precision").value.trim();
  if (least !== "") request.min_precision = Number(least);
  const adjust = $("adjust").value;
  if (adjust) request.adjust = adjust;
  return request;
}

function markEdited(valid) {
  for (const input of document.querySelectorAll("input.course")) {
    if (input === page.edited && !valid) input.setAttribute("aria-invalid", "true");
    else input.removeAttribute("aria-invalid");
  }
}

// The plat checked and drawn again; an answer overtaken by a later question is dropped.
async function check() {
  const asked = ++page.asked;
  let response, answer;
  try {
    response = await postJson("/api/check", checkRequest());
    answer = await answerOf(response);
  } catch (e) {
    if (asked === page.asked) say("The server cannot be reached: " + e.message);
    return;
  }
  if (asked !== page.asked) return;
  if (!response.ok) {
    markEdited(false);
    say(answer.error);
    return;
  }
  markEdited(true);
  say("");
  showFigures(answer.closure, answer.area, answer.line_to_close && answer.line_to_close.shown);
  showBlunders(answer.blunders);
  showAdjustment(answer.adjustment);
  await draw(asked);
}

async function draw(asked) {
  let response;
  try {
    response = await postJson(
      "/api/plot?format=svg&name=" + encodeURIComponent(platName()),
      page.plat,
    );
  } catch (e) {
    return;
  }
  if (asked !== page.asked) return;
  if (!response.ok) {
    say((await answerOf(response)).error);
    return;
  }
  const picture = await response.blob();
  if (asked !== page.asked) return;
  if (page.drawingUrl) URL.revokeObjectURL(page.drawingUrl);
  page.drawingUrl = URL.createObjectURL(picture);
  $("drawing").src = page.drawingUrl;
}

async function readDescription() {
  say("");
  const button = $("read");
  button.disabled = true;
  let response, answer;
  try {
    response = await fetch("/api/import?name=" + encodeURIComponent(platName()), {
      method: "POST",
      headers: { "Content-Type": "text/plain; charset=utf-8" },
      body: $("deed").value,
    });
    answer = await answerOf(response);
  } catch (e) {
    say("The server cannot be reached: " + e.message);
    return;
  } finally {
    button.disabled = false;
  }
  if (!response.ok) {
    let words = answer.error;
    if (answer.left_out && answer.left_out.length)
      words += ". Not read: " + answer.left_out.map((p) => p.message).join("; ");
    say(words);
    $("results").hidden = true;
    return;
  }
  page.plat = answer.plat;
  page.edited = null;
  showCalls(answer);
  showTies(answer);
  showFigures(answer.closure, answer.area, answer.line_to_close);
  $("results").hidden = false;
  await check();
}

async function download(format) {
  if (!page.plat) return;
  const name = platName();
  const body = Object.assign({}, page.plat);
  const origin = $("origin").value.trim();
  if (origin) body.origin = origin;
  const path =
    format === "plat"
      ? "/api/plat?name=" + encodeURIComponent(name)
      : "/api/plot?format=" + format + "&name=" + encodeURIComponent(name);
  let response;
  try {
    response = await postJson(path, body);
  } catch (e) {
    say("The server cannot be reached: " + e.message);
    return;
  }
  if (!response.ok) {
    say((await answerOf(response)).error);
    return;
  }
  say("");
  const disposition = response.headers.get("Content-Disposition") || "";
  const named = /filename="([^"]+)"/.exec(disposition);
  const url = URL.createObjectURL(await response.blob());
  const link = document.createElement("a");
  link.href = url;
  link.download = named ? named[1] : name + "." + format;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function start() {
  $("read").addEventListener("click", readDescription);
  // Control-Enter reads from the description itself; Enter alone is a new line in it.
  $("deed").addEventListener("keydown", (e) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      readDescription();
    }
  });
  const calls = $("calls");
  calls.addEventListener("input", (e) => {
    const input = e.target;
    if (!input.classList.contains("course")) return;
    page.plat.courses[Number(input.dataset.index)] = input.value.trim().toUpperCase();
    page.edited = input;
    check();
  });
  // Enter moves to the next course, as it does from the distance cell of the entry screen.
  calls.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || !e.target.classList.contains("course")) return;
    e.preventDefault();
    const inputs = Array.from(calls.querySelectorAll("input.course"));
    const next = inputs[inputs.indexOf(e.target) + 1];
    if (next) {
      next.focus();
      next.select();
    }
  });
  $("min-precision").addEventListener("change", () => page.plat && check());
  $("adjust").addEventListener("change", () => page.plat && check());
  for (const button of document.querySelectorAll("#downloads button"))
    button.addEventListener("click", () => download(button.dataset.format));
}

start();
