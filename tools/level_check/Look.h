#pragma once

struct sFrame;

// How full a level's world reads at play size, measured on its first frame: the share of its pixels
// on an edge (a step in brightness of more than kEdgeStep to the neighbour on the right or below) and
// the share of its blocks of kLookBlock pixels square without detail (no pixel on an edge).
struct sLookMeasures
{
    float edges = 0.0f;
    float calmBlocks = 0.0f;
};

constexpr int kEdgeStep = 24;
constexpr unsigned kLookBlock = 16;
sLookMeasures measureLook(const sFrame& frame);

// The window every shipped level's world keeps: busy enough to read as a place, calm enough that the
// objects the player works on stand out, no plain much larger than a hut.
constexpr float kLeastEdges = 0.075f;
constexpr float kMostEdges = 0.24f;
constexpr float kMostCalmBlocks = 0.14f;
