"""Reads an iCalendar file with the icalendar package (Debian's python3-icalendar) and prints
each event as one tab-separated line: DTSTART (yyyy-mm-dd), DTEND, UID, CATEGORIES, SUMMARY.
Fails when the file does not parse strictly, when a content line exceeds 75 octets or when a line
does not end with CR LF."""
import sys

import icalendar

data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
if lines[-1] != b"":
    sys.exit("the file does not end with CR LF")
for line in lines[:-1]:
    if b"\n" in line or b"\r" in line:
        sys.exit("a line break other than CR LF: %r" % line)
    if len(line) > 75:
        sys.exit("a line of %d octets: %r" % (len(line), line))
calendar = icalendar.Calendar.from_ical(data)
for event in calendar.walk("VEVENT"):
    categories = event.get("CATEGORIES")
    cats = ",".join(str(c) for c in categories.cats) if categories is not None else ""
    if event.get("TRANSP") != "TRANSPARENT" or event.get("DTSTAMP") is None:
        sys.exit("an event without TRANSP:TRANSPARENT or DTSTAMP: %s" % event.get("UID"))
    print("\t".join([event.decoded("DTSTART").isoformat(), event.decoded("DTEND").isoformat(),
                     str(event.get("UID")), cats, str(event.get("SUMMARY"))]))
