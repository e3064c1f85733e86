// The readers of the three programs driven by arbitrary bytes: each target takes one input
// the way a fuzzer produces it and runs it through everything that reads or uses it. A target
// returns normally for any input; a finding is a sanitizer report, a crash, a hang or an abort
// of one of the checks below (a success reported for a failure).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kova::fuzz {

// NAME.ANA through a whole kova run in a scratch folder, and through kovaip's import, whose
// model must keep the store's bounds, store whole and export a file kova reads.
void AnalysisFile(const std::uint8_t* data, std::size_t size);

// NAME.MSH, a zero byte, then NAME.NVL: loading, then every plot, also magnified 1E8 times.
void ResultFiles(const std::uint8_t* data, std::size_t size);

// NAME.MOD through recall, redraw, store and export; an export that kova cannot read or that
// names a value out of range aborts.
void ModelFile(const std::uint8_t* data, std::size_t size);

// A headless script driving kovaop over a small plate model.
void HeadlessScript(const std::uint8_t* data, std::size_t size);

// A headless script driving kovaip's main menu over a small plate model with points, lines
// and an arc, in a scratch folder that the files it stores are kept to; afterwards a model
// store out of its own bounds (a counter out of range, an element on an undefined node, a
// coordinate or force that is not a number), a store that does not recall as the same model
// or an analysis file that kova refuses aborts. A line "# ega" gives the 640 x 350
// screen, a line "# no mouse" a machine without a mouse.
void InputScript(const std::uint8_t* data, std::size_t size);

}  // namespace kova::fuzz
