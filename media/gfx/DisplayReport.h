#pragma once
// The display lines of the start-up report, written once the graphics library runs.

// "Mode : Window" or "Mode : Fullscreen", "Bpp : %d"; with DirectDraw the video memory and the
// refresh rate; with Direct3D the device lines (WriteDxDiagReport). 0 when the report cannot be
// written.
int WriteDisplayReport(int bFormats);
// Direct3D only: what the software device tells of itself (the adapter, its texture limits and
// capabilities). The DirectX version, texture memory and format table have no source here and
// are left out.
int WriteDxDiagReport(int bFormats);
// DirectDraw's video memory in MB; the software device keeps its surfaces in ordinary memory and
// has none, so both are 0.
void GetVideoMemoryMB(int* total, int* free);
