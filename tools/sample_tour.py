"""The Harbour Town sample tour: its content and its tour file.

The tour is described here as plain Python data and written out in the
layout the program itself uses when it saves a tour (CR LF line ends,
Windows-1252 text, one space before each simple element, groups at the
start of the line). The pictures it names are drawn by make_sample_art.py.
"""

FACINGS = ["NORTH", "NORTHEAST", "EAST", "SOUTHEAST", "SOUTH", "SOUTHWEST", "WEST", "NORTHWEST"]
FACING_WORDS = ["North", "Northeast", "East", "Southeast", "South", "Southwest", "West", "Northwest"]
SHORT = {"N": 0, "NE": 1, "E": 2, "SE": 3, "S": 4, "SW": 5, "W": 6, "NW": 7}

ALEX = ("Alex Marsh", "https://www.example.com/alexmarsh/")
SAM = ("Sam Penrose", "")
JO = ("Jo Tremayne", "https://jo-tremayne.example.org/")

SETTINGS = {
    "TourName": "Harbour Town Virtual Tour",
    "TourLogo": "Pictures/Harbour Town Logo.gif",
    "Catchphrase": "Where the harbour meets the hills",
    "TourKeywords": "harbour,lighthouse,beach,fishing,market,coast,walks,holiday",
    "TourDescription": (
        "Welcome to Harbour Town, a small fishing port on a sheltered bay. Walk along the quay, "
        "climb the lighthouse, browse the Saturday market and relax in the town park.\r\n\r\n"
        "Every scene of this tour is a drawing made for the sample tour of Roamlet: use the buttons "
        "around each picture to turn on the spot or to walk on to the next place."),
    "AuthorName": "Harbour Town Tourism Group",
    "AuthorHomePage": "https://www.example.org/harbourtown/",
    "AuthorEmail": "tours@example.com",
    "MapCredits": "Street map and lighthouse plan drawn by the Harbour Town Tourism Group.",
    "Acknowledgements": (
        "Many thanks to the harbour master and to the lighthouse keepers for letting us onto the gallery.\r\n\r\n"
        "Thanks also to the stall holders of the Saturday market & everyone who answered our questions."),
    "AreaName": "Harbour Town",
    "RegionMap": "Maps/Region.gif",
    "RegionDescription": (
        "Harbour Town lies on the south shore of The Sound, 40 km from Northbury, at the end of the "
        "coast road. The town has about 3,000 inhabitants."),
    "Transport": {
        "ROAD": "Take the coast road south from Northbury; there is a car park beside the station.",
        "RAIL": "Trains run every hour from Northbury; the journey takes 35 minutes.",
        "SEA": "A ferry crosses The Sound four times a day from May to September.",
        "AIR": "The nearest airport is Northbury Airport, an hour away by road.",
    },
    "SmallPrintItems": 15,
    "SmallPrintText": "The photographs and maps of this tour are drawings made for the Roamlet sample tour.",
    "CdIntroduction": (
        "This disc holds a virtual tour of Harbour Town.\r\n\r\n"
        "Click on the link below to start, then use the buttons around each picture to find your way."),
    "CdTerms": (
        "The contents of this disc are provided for your personal use only. All drawings are copyright "
        "of their makers and may not be copied without their permission."),
}

BANNER = {
    "CODE": ('<P ALIGN="Center"><A HREF="https://ferries.example.com/">Sail to Harbour Town with '
             'Example Ferries - daily crossings all summer</A></P>'),
    "POSITION": 0,
    "DISTRIBUTION": 1,
    "ALLPAGES": True,
    "PAGES": [],
}

LAYOUT = [("PICTUREPOS", "2"), ("CAPTIONPOS", "3"), ("SPACING", "2"), ("NAVTYPE", "1"), ("PANORAMAS", "y"),
          ("DISTANCE", "y"), ("DISTSMALLUNIT", "0"), ("DISTLARGEUNIT", "3")]

COLOURS = [("BACKGROUND", "#F7FAFD"), ("TEXT", "#1E1E1E"), ("LINK", "#0A5A9C"), ("VLINK", "#5A3C82"),
           ("ALINK", "#C0392B"), ("SMALLPRINT", "#777777"), ("TITLES", "#0B3D6B"), ("SUBHEADS", "#0B3D6B"),
           ("CAPTIONS", "#333333")]

BUTTONS = [("LEFT", "Buttons/Left Green Round.gif"), ("RIGHT", "Buttons/Right Green Round.gif"),
           ("FORWARD", "Buttons/Forward Green Round.gif"), ("BACK", "Buttons/Back Green Round.gif")]

# Normal text, then the six other text types: only what differs from normal text.
FONT_BASE = [("FACE", "Verdana"), ("SIZE", "10"), ("STYLE", "0"), ("ALIGN", "0")]
FONT_TYPES = [
    ("TITLES", [("FACE", "Georgia"), ("SIZE", "22"), ("STYLE", "1"), ("ALIGN", "1")]),
    ("LSUBHEADS", [("SIZE", "14"), ("STYLE", "1")]),
    ("SSUBHEADS", [("SIZE", "12"), ("STYLE", "1")]),
    ("MENUS", [("ALIGN", "1")]),
    ("CAPTIONS", [("SIZE", "9"), ("STYLE", "2"), ("ALIGN", "1")]),
    ("SMALLPRINT", [("SIZE", "7"), ("ALIGN", "1")]),
]


def scene(facing, kind, photographer, phrase="", info="", **connections):
    return {"facing": SHORT[facing], "kind": kind, "by": photographer, "phrase": phrase, "info": info,
            "connections": connections}


# Locations by level. X and Y are percentages of the level map.
TOWN = {
    "name": "Town",
    "map": "Maps/Town Map.gif",
    "width": "1.6", "height": "1.2", "units": 3,
    "locations": [
        {"name": "The Old Harbour", "x": "52", "y": "70", "main": 0, "sound": "Sounds/Gulls.wav", "repeats": 1,
         "keywords": "harbour,boats,fishing,quay",
         "description": "The old harbour is still home to a dozen fishing boats. At low tide they rest on the mud.",
         "scenes": [
             scene("N", "street", ALEX, "up the High Street towards the market"),
             scene("E", "harbour", ALEX, "along the quay",
                   "The quay was rebuilt in 1902 after a winter storm washed part of it away."),
             scene("S", "sea", SAM, "out to sea", FORWARD="_no"),
             scene("W", "harbour", SAM, "towards the fish market"),
         ]},
        {"name": "Market Square", "x": "45", "y": "45", "main": 0, "keywords": "market,shopping,saturday,square",
         "description": "Every Saturday the square fills with stalls selling fish, fruit, cheese and crafts.",
         "scenes": [
             scene("N", "market", ALEX, "towards the station"),
             scene("E", "street", ALEX),
             scene("S", "market", JO, "down to the harbour", FORWARD="The Old Harbour|S"),
             scene("W", "church", JO, "along Church Lane"),
         ]},
        {"name": "Quay Street", "x": "66", "y": "62", "main": 2, "keywords": "shops,street,inn",
         "description": "The busiest street in town, lined with shops, cafés and the Anchor Inn.",
         "scenes": [
             scene("E", "street", SAM, "towards the breakwater", FORWARD="The Breakwater|E"),
             scene("W", "harbour", SAM, "back towards the harbour"),
         ]},
        {"name": "Church Lane", "x": "28", "y": "40", "main": 0, "keywords": "church,tower,lane",
         "description": "A narrow lane of fishermen's cottages leading to St Peter's Church.",
         "scenes": [
             scene("N", "church", JO, "towards St Peter's Church",
                   "St Peter's Church was built in 1420; its tower can be seen from far out at sea."),
             scene("E", "street", JO, "back to Market Square"),
             scene("S", "street", JO, "down the path to the beach"),
         ]},
        {"name": "Town Park", "x": "18", "y": "18", "main": 4, "keywords": "park,trees,gardens,playground",
         "description": "Old trees, wide lawns and a playground: the park is the green heart of the town.",
         "scenes": [
             scene("N", "park", ALEX),
             scene("E", "park", ALEX, "towards the bandstand"),
             scene("S", "park", ALEX, "down towards Church Lane"),
             scene("W", "park", ALEX),
         ]},
        {"name": "The Bandstand", "x": "28", "y": "9", "main": 4, "keywords": "music,bandstand,concert",
         "description": "The brass band plays here on Sunday afternoons in summer.",
         "scenes": [
             scene("E", "park", SAM, "towards Station Road"),
             scene("S", "bandstand", SAM, "at the bandstand"),
         ]},
        {"name": "Fish Market", "x": "38", "y": "66", "main": 6, "keywords": "fish,market,auction",
         "description": "The morning catch is auctioned here at seven o'clock every weekday.",
         "scenes": [
             scene("E", "harbour", SAM, "back to the harbour"),
             scene("W", "market", SAM, "into the fish market",
                   "Buyers come from as far as Northbury for the crab and lobster."),
         ]},
        {"name": "Beach Steps", "x": "22", "y": "78", "main": 4, "keywords": "beach,sand,swimming",
         "description": "Forty-two steps lead down from the cliff path to the sandy beach.",
         "scenes": [
             scene("N", "street", JO, "up to the town"),
             scene("S", "beach", JO, "out to sea"),
         ]},
        {"name": "Station Road", "x": "65", "y": "20", "main": 2, "keywords": "station,railway,trains",
         "description": "The railway reached Harbour Town in 1868; the station building has hardly changed since.",
         "scenes": [
             scene("E", "station", ALEX, "towards the station"),
             scene("S", "street", ALEX),
             scene("W", "street", ALEX, "down to the square"),
         ]},
        {"name": "Castle Hill", "x": "88", "y": "10", "main": 4, "keywords": "castle,hill,view,walk",
         "description": "Only a few walls remain of the castle, but the view over the bay is the best in town.",
         "scenes": [
             scene("S", "hill", JO, "over the bay", FORWARD="_no"),
             scene("SW", "hill", JO, "along the coast"),
             scene("W", "street", JO, "back down to Station Road"),
         ]},
        {"name": "The Breakwater", "x": "72", "y": "87", "main": 2, "keywords": "breakwater,walk,fishing",
         "description": "Anglers line the breakwater on summer evenings; mind the waves at high tide.",
         "scenes": [
             scene("E", "lighthouse", SAM, "towards the lighthouse", FORWARD="Lighthouse Entrance|E"),
             scene("W", "harbour", SAM, "back to the harbour", FORWARD="Quay Street|W"),
         ]},
        {"name": "Lighthouse Entrance", "x": "88", "y": "85", "main": 2, "keywords": "lighthouse,museum",
         "description": "The lighthouse was lit for the first time in 1871. Today it houses a small museum.",
         "scenes": [
             scene("N", "sea", ALEX, "across the bay"),
             scene("E", "lighthouse", ALEX, "at the lighthouse door", FORWARD="Lighthouse Gallery|E"),
             scene("W", "harbour", ALEX, "back along the breakwater", FORWARD="The Breakwater|W"),
         ]},
    ],
}

GALLERY = {
    "name": "Lighthouse Gallery",
    "map": "Maps/Gallery Plan.gif",
    "width": "12", "height": "12", "units": 0,
    "locations": [
        {"name": "Lighthouse Gallery", "x": "50", "y": "50", "main": 2, "keywords": "lighthouse,gallery,view",
         "description": "One hundred and twelve steps up, the gallery runs right round the lantern room.",
         "scenes": [
             scene("N", "gallery", JO, "over the town"),
             scene("E", "gallery", JO, "out to sea", BACK="Lighthouse Entrance|W"),
             scene("S", "gallery", JO, "over the open sea"),
             scene("W", "gallery", JO, "along the breakwater"),
         ]},
    ],
}

LEVELS = [TOWN, GALLERY]

INFO_PAGES = [
    {"name": "History of Harbour Town", "illustration": "Pictures/Schooner.gif",
     "caption": "The schooner \u201cMary Ellen\u201d, built in Harbour Town in 1887", "author": JO,
     "keywords": "history,schooner,fishing,shipbuilding",
     "info": ("Harbour Town grew up around its sheltered anchorage. By 1850 the town had three boatyards "
              "and more than sixty fishing boats.\r\n\r\n"
              "The last schooner built here, the Mary Ellen, was launched in 1887 and sailed until 1931."),
     "pages": ["Home Page", "The Old Harbour", "Market Square"]},
    {"name": "The Lighthouse", "illustration": "Pictures/Lighthouse.jpg",
     "caption": "The lighthouse seen from the breakwater", "author": ALEX,
     "keywords": "lighthouse,museum,keepers",
     "info": ("The lighthouse stands on a rock at the end of the breakwater. Its light can be seen 18 "
              "nautical miles away.\r\n\r\nThe keepers' cottage at its foot is now a small museum, open "
              "daily from Easter to October (adults £3.50, children free)."),
     "sound": "", "pages": ["Home Page", "Lighthouse Entrance", "Lighthouse Gallery", "The Breakwater"]},
    {"name": "Tides and Weather", "keywords": "tides,weather,beach,safety",
     "info": ("The tide rises about four metres in the bay. The beach below the steps is covered at high "
              "tide, so check the tide table before you walk round the point.\r\n\r\n"
              "On stormy days the breakwater is closed."),
     "pages": ["Home Page", "The Old Harbour", "Beach Steps", "The Breakwater", "Links"]},
    {"name": "Harbour Walk", "keywords": "walk,trail,route",
     "info": ("A two-hour walk: start at the station, cross Market Square, follow Church Lane to the park, "
              "go down to the beach and come back along the harbour and the breakwater."),
     "pages": ["Site Map", "Town Park", "Station Road"]},
]

LINKS = [
    {"name": "Harbour Town Council", "target": "https://www.example.org/harbourtown/council/", "type": 1,
     "newwindow": False, "allpages": False, "pages": ["Links", "Home Page"]},
    {"name": "Coastal weather forecast", "target": "https://weather.example.com/coast/", "type": 1,
     "newwindow": True, "allpages": False, "pages": ["Links", "Tides and Weather"]},
    {"name": "Harbour Town news", "target": "../news.htm", "type": 0,
     "newwindow": False, "allpages": False, "pages": ["Links"]},
    {"name": "Send us your comments", "target": "comments@example.com", "type": 2,
     "newwindow": False, "allpages": True, "pages": []},
]

BUSINESSES = [
    {"name": "The Anchor Inn", "type": 0, "logo": "Logos/Anchor Inn.gif", "keywords": "inn,rooms,pub,meals",
     "shortinfo": "Six bedrooms above a friendly pub, right on the quay.",
     "description": ("The Anchor Inn has stood on Quay Street since 1790. All six bedrooms look out over "
                     "the harbour.\r\n\r\nBreakfast is served from 7:30; the bar serves meals until 9 pm."),
     "location": "Quay Street", "illustration": "Pictures/Anchor Inn.jpg",
     "caption": "The Anchor Inn on Quay Street", "author": SAM,
     "address": "14 Quay Street\r\nHarbour Town\r\nHT1 4QS", "tel": "01234 567890", "fax": "01234 567891",
     "email": "rooms@anchor-inn.example.com", "homepage": "https://anchor-inn.example.com/"},
    {"name": "Seaview Guest House", "type": 0, "shortinfo": "Bed and breakfast with a view of the bay.",
     "tel": "01234 567123", "homepage": "https://seaview.example.net/"},
    {"name": "Harbour Camping", "type": 0, "tel": "01234 567200"},
    {"name": "The Crab Shack", "type": 1, "logo": "Logos/Crab Shack.gif",
     "shortinfo": "Fresh crab sandwiches and fish and chips by the harbour.",
     "description": "Everything on the menu was landed at the fish market the same morning.",
     "location": "The Old Harbour", "address": "The Quay\r\nHarbour Town", "tel": "01234 567300"},
    {"name": "Market Café", "type": 1, "logo": "Logos/Market Cafe.gif",
     "shortinfo": "Coffee, cakes and light lunches on Market Square.",
     "location": "Market Square", "address": "2 Market Square\r\nHarbour Town", "tel": "01234 567400",
     "fax": "01234 567400"},
    {"name": "Harbour Boat Trips", "type": 2, "logo": "Logos/Boat Trips.gif",
     "shortinfo": "One-hour trips round the bay to see the seals.",
     "description": ("Boats leave the harbour steps every hour from 10 am, weather permitting. "
                     "Look out for seals on the rocks below Castle Hill."),
     "location": "The Old Harbour", "address": "Harbour Steps\r\nHarbour Town", "tel": "01234 567500",
     "email": "trips@example.com", "homepage": "https://boattrips.example.com/"},
    {"name": "Lighthouse Museum", "type": 2, "illustration": "Pictures/Lighthouse.jpg",
     "caption": "The lighthouse and the keepers' cottage", "author": ALEX,
     "description": "Lamps, lenses and the logbooks of the lighthouse keepers, in the old keepers' cottage.",
     "location": "Lighthouse Entrance", "address": "The Breakwater\r\nHarbour Town"},
    {"name": "Quayside Books", "type": 3, "logo": "Logos/Quayside Books.gif",
     "shortinfo": "New and second-hand books, maps and charts.", "location": "Quay Street",
     "address": "22 Quay Street\r\nHarbour Town", "tel": "01234 567600", "homepage": "https://books.example.org/"},
    {"name": "Harbour Taxis", "type": 5, "shortinfo": "Taxis from the station and the ferry.",
     "tel": "01234 567700", "fax": "01234 567700"},
    {"name": "Tourist Information Centre", "type": 6, "logo": "Logos/Tourist Information.gif",
     "shortinfo": "Maps, tide tables, bus times and accommodation bookings.",
     "description": "Open daily from 9 am to 5 pm, Easter to October, and on Saturdays in winter.",
     "location": "Market Square", "address": "The Old Bank\r\nMarket Square\r\nHarbour Town",
     "tel": "01234 567800", "email": "info@example.com"},
]


# ---------------------------------------------------------------- writer

def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def simple(name, value, is_text=True):
    return "\r\n <%s>%s</%s>" % (name, escape(value) if is_text else value, name)


def group(name, content):
    return "\r\n<%s>%s\r\n</%s>" % (name, content, name)


def if_set(name, value):
    return simple(name, value) if value else ""


def pages_part(all_pages, pages):
    text = simple("ALLPAGES", "y", False) if all_pages else ""
    return text + "".join(simple("PAGE", p) for p in pages)


def location_text(loc):
    out = simple("NAME", loc["name"]) + simple("X", loc["x"], False) + simple("Y", loc["y"], False)
    out += if_set("DESCRIPTION", loc.get("description", "")) + if_set("KEYWORDS", loc.get("keywords", ""))
    if loc.get("sound"):
        out += simple("SOUND", loc["sound"]) + simple("SOUNDREPEATS", str(loc["repeats"]), False)
    out += simple("MAINSCENE", str(loc["main"]), False)
    for sc in sorted(loc["scenes"], key=lambda s: s["facing"]):
        body = simple("PHOTO", photo_path(loc, sc["facing"]))
        body += simple("PHOTOAUTHOR", sc["by"][0]) + if_set("PHOTOHOMEPAGE", sc["by"][1])
        body += if_set("INFO", sc["info"]) + if_set("FACING", sc["phrase"])
        for slot in ("LEFT", "RIGHT", "FORWARD", "BACK"):
            if slot in sc["connections"]:
                body += simple(slot, sc["connections"][slot])
        out += group(FACINGS[sc["facing"]], body)
    return group("LOCATION", out)


def photo_path(loc, facing):
    return "Photos/%s %s.jpg" % (loc["name"], FACING_WORDS[facing])


def tour_text():
    s = SETTINGS
    out = simple("GENERATOR", "Roamlet Virtual Tour Creator 2.0") + simple("VERSION", "2", False)
    out += group("TOURINFO", simple("NAME", s["TourName"]) + if_set("LOGO", s["TourLogo"])
                 + if_set("CATCHPHRASE", s["Catchphrase"]) + if_set("KEYWORDS", s["TourKeywords"])
                 + if_set("DESCRIPTION", s["TourDescription"]))
    out += group("AUTHOR", simple("NAME", s["AuthorName"]) + if_set("HOMEPAGE", s["AuthorHomePage"])
                 + if_set("EMAIL", s["AuthorEmail"]) + if_set("MAP", s["MapCredits"])
                 + if_set("ACKNOWLEDGEMENTS", s["Acknowledgements"]))
    out += group("REGION", simple("NAME", s["AreaName"]) + if_set("MAP", s["RegionMap"])
                 + if_set("INFO", s["RegionDescription"]))
    out += group("TRANSPORT", "".join(if_set(k, s["Transport"][k]) for k in ("ROAD", "RAIL", "AIR", "SEA")))
    out += group("SMALLPRINT", simple("ITEMS", str(s["SmallPrintItems"]), False)
                 + if_set("TEXT", s["SmallPrintText"]))
    out += group("CD", if_set("INTRO", s["CdIntroduction"]) + if_set("TERMS", s["CdTerms"]))
    b = BANNER
    banner = simple("CODE", b["CODE"]) + simple("POSITION", str(b["POSITION"]), False)
    if b["DISTRIBUTION"] != 3:
        banner += simple("DISTRIBUTION", str(b["DISTRIBUTION"]), False)
    out += group("BANNER", banner + pages_part(b["ALLPAGES"], b["PAGES"]))
    out += group("LAYOUT", "".join(simple(k, v, False) for k, v in LAYOUT))
    out += group("COLOURS", "".join(simple(k, v, False) for k, v in COLOURS))
    out += group("BUTTONS", "".join(simple(k, v) for k, v in BUTTONS))
    fonts = "".join(simple(k, v, k == "FACE") for k, v in FONT_BASE)
    fonts += "".join(group(name, "".join(simple(k, v, k == "FACE") for k, v in attrs)) for name, attrs in FONT_TYPES)
    out += group("FONT", fonts)
    out += group("CREATOR", simple("SNAPTOGRID", "y", False) + simple("SHOWGRID", "n", False)
                 + simple("GRIDHLINES", "50", False) + simple("GRIDVLINES", "50", False))
    compiler = (simple("HOMEPAGE", "index") + simple("INTROPAGE", "intro") + simple("PAGEEXT", ".htm")
                + simple("CASE", "55", False) + simple("SEARCHLISTING", "2", False) + simple("AUTOLINKS", "3", False))
    compiler += group("AUTOLINKFROM", "".join(simple(k, "y", False)
                                              for k in ("LOCATIONS", "INFOPAGES", "BUSINESSES", "OTHER")))
    compiler += group("AUTOLINKTO", "".join(simple(k, "y", False)
                                            for k in ("LOCATIONS", "INFOPAGES", "BUSINESSES", "EXTERNAL")))
    compiler += simple("AUTOLINKBASIS", "3", False)
    out += group("COMPILER", compiler)
    for level in LEVELS:
        body = simple("NAME", level["name"]) + simple("MAP", level["map"])
        body += simple("MAPORIENTATION", "0", False)
        body += simple("MAPWIDTH", level["width"], False) + simple("MAPWIDTHUNITS", str(level["units"]), False)
        body += simple("MAPHEIGHT", level["height"], False) + simple("MAPHEIGHTUNITS", str(level["units"]), False)
        body += "".join(location_text(loc) for loc in level["locations"])
        out += group("LEVEL", body)
    for page in INFO_PAGES:
        body = simple("NAME", page["name"])
        body += if_set("ILLUSTRATION", page.get("illustration", ""))
        body += if_set("ILLUSTRATIONCAPTION", page.get("caption", ""))
        author = page.get("author", ("", ""))
        body += if_set("ILLUSTRATIONAUTHOR", author[0]) + if_set("ILLUSTRATIONHOMEPAGE", author[1])
        body += if_set("KEYWORDS", page.get("keywords", "")) + if_set("INFO", page.get("info", ""))
        body += if_set("SOUND", page.get("sound", "")) + simple("SOUNDREPEATS", "0", False)
        body += pages_part(page.get("allpages", False), page["pages"])
        out += group("INFOPAGE", body)
    for link in LINKS:
        body = simple("NAME", link["name"]) + simple("TARGET", link["target"]) + simple("TYPE", str(link["type"]), False)
        if link["newwindow"]:
            body += simple("NEWWINDOW", "y", False)
        body += pages_part(link["allpages"], link["pages"])
        out += group("LINK", body)
    for bus in BUSINESSES:
        body = simple("NAME", bus["name"]) + simple("TYPE", str(bus["type"]), False)
        for key, element in (("logo", "LOGO"), ("keywords", "KEYWORDS"), ("shortinfo", "SHORTINFO"),
                             ("description", "DESCRIPTION"), ("location", "LOCATION"),
                             ("illustration", "ILLUSTRATION"), ("caption", "ILLUSTRATIONCAPTION")):
            body += if_set(element, bus.get(key, ""))
        author = bus.get("author", ("", ""))
        body += if_set("ILLUSTRATIONAUTHOR", author[0]) + if_set("ILLUSTRATIONHOMEPAGE", author[1])
        for key, element in (("address", "ADDRESS"), ("tel", "TEL"), ("fax", "FAX"), ("email", "EMAIL"),
                             ("homepage", "HOMEPAGE")):
            body += if_set(element, bus.get(key, ""))
        out += group("BUSINESS", body)
    text = "<TOUR>" + out + "\r\n</TOUR>"
    return text.encode("cp1252")
