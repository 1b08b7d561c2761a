#pragma once

class Polygon;

// Whether the outline encloses a surface: three points or more, not all on one line.
bool hasArea(const Polygon& polygon);
