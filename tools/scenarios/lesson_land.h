// The lesson worlds' landscaping: a generated world made to fit a lesson's
// script, which clicks fixed tiles. Each routine works on one plane and
// writes cells with the simulation's own footprint writer, as a new world
// lays its water, rocks and portals; the shores are laid again afterwards.
#pragma once

struct MapView;

// Every cell of the rectangle (inclusive) on a realm plane undeveloped land,
// the marks of track above it kept; the portals reaching into it go from
// all three planes first. Then shores and vibes are laid again.
void LessonClearLand(MapView* view, int plane, int x1, int y1, int x2, int y2);
// Water over the rectangle of a realm plane (a straight river's stretch).
void LessonLayWater(MapView* view, int plane, int x1, int y1, int x2, int y2);
// A Karma Portal owned by (x, y) (a 3 x 3 square towards smaller y) on all
// three planes; the cells under it are cleared first.
void LessonPlacePortal(MapView* view, int x, int y);
// A rock of the given species (17..20 as a new world's veins) on a realm.
void LessonPlaceRock(MapView* view, int plane, int x, int y, int species);
