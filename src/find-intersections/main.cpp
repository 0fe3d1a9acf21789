// SPDX-FileCopyrightText: 2026 The segment-intersection developers
// SPDX-License-Identifier: MIT

// Reads vector data with GDAL and prints every pair of edges of its lines
// and polygon rings that meet, labelled, or each ring's and polygon's
// simplicity (find-intersections --help says how).

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <segment-intersection/search.hpp>
#include <segment-intersection/version.hpp>

#include "options.hpp"
#include "progress.hpp"
#include "reading.hpp"
#include "writing.hpp"

namespace {

namespace si = segment_intersection;
using find_intersections::Data;
using find_intersections::Options;

// The chains borrow their vertices from data, which must neither go away nor grow while they are
// in use. Their numbering starts again at 0: chains_of(data, 7, 2) returns data.chains[7] as chain
// 0 and data.chains[8] as chain 1.
std::vector<si::Chain> chains_of(const Data& data, std::size_t first, std::size_t count) {
  std::vector<si::Chain> chains;
  chains.reserve(count);
  for (std::size_t k = first; k < first + count; ++k) {
    const find_intersections::Span& s = data.chains[k];
    // A span stores an offset into the one shared vertex array, and becomes a pointer only here,
    // after all files are read. First 5 and count 4 mean vertices 5 to 8.
    chains.push_back({data.vertices.data() + s.first, s.count, s.closed});
  }
  return chains;
}

// Both reports take the setting from here, so that they treat repeated vertices alike.
si::RepeatedVertices repeated_of(const Options& options) {
  return options.strict_repeats ? si::RepeatedVertices::as_edges : si::RepeatedVertices::as_one;
}

// Both parts are needed, as a feature number alone does not tell apart features of different
// layers.
bool same_feature(const find_intersections::Label& a, const find_intersections::Label& b) {
  return a.layer == b.layer && a.feature == b.feature;
}

// Every pair of edges that meets in a kind asked for, between the features
// asked for; whether there was one.
bool report_pairs(const Data& data, const Options& options, find_intersections::Output& out,
                  find_intersections::Progress& progress) {
  // Written before the search, so that output without a single pair still has its header.
  find_intersections::write_pair_header(out);
  // Covers all chains from 0, so a chain index from the search is also the index into data.labels.
  const std::vector<si::Chain> chains = chains_of(data, 0, data.chains.size());
  find_intersections::show(progress,
                           "find-intersections: searching the edges of " +
                               std::to_string(data.chains.size()) + " lines and rings",
                           true);
  bool found = false;
  si::for_each_chain_edge_intersection(
      chains.data(), chains.size(), repeated_of(options), options.kinds | si::kCrossingPoints,
      [&](const si::ChainEdge& a, const si::ChainEdge& b, const si::Intersection& how) {
        const find_intersections::Label& la = data.labels[a.chain];
        const find_intersections::Label& lb = data.labels[b.chain];
        const bool within = same_feature(la, lb);
        // The search itself knows nothing of features, so the choice is made here pair by pair. A
        // setting other than these two lets both sorts through.
        if ((options.features == find_intersections::Features::within_one && !within) ||
            (options.features == find_intersections::Features::between_two && within)) {
          return;
        }
        // Set only after the filter, so that a pair left out of the output does not change the
        // exit status either.
        found = true;
        find_intersections::write_pair(out, data, {&la, a.edge}, {&lb, b.edge}, how);
      });
  return found;
}

// Each polygon's rings and the polygon itself: a ring is simple when it
// bounds something and no two of its edges meet but consecutive ones at
// their vertex; a polygon, when its rings are, and no two of them cross or
// overlap (they may touch at points). Whether one was not.
bool report_simplicity(const Data& data, const Options& options, find_intersections::Output& out,
                       find_intersections::Progress& progress) {
  find_intersections::write_simplicity_header(out);
  const si::RepeatedVertices repeated = repeated_of(options);
  bool found = false;
  std::size_t done = 0;
  for (const find_intersections::PolygonSpan& p : data.polygons) {
    // Only this polygon's rings are searched together, so polygons are not held against each
    // other, and a chain index in the callback is the ring's number within the polygon.
    const std::vector<si::Chain> rings = chains_of(data, p.first_chain, p.rings);
    std::vector<find_intersections::Simplicity> of_rings;
    for (std::size_t r = 0; r < p.rings; ++r) {
      // The verdict is settled here. The zeros are places for the first offending pair, which the
      // search below fills in; they stay when a ring fails without one, as with fewer than three
      // distinct vertices.
      of_rings.push_back({&data.labels[p.first_chain + r],
                          static_cast<long>(r),
                          si::is_simple_ring(rings[r].vertices, rings[r].count, repeated),
                          0,
                          0,
                          0,
                          0,
                          {}});
    }
    // The ring number -1 marks the record as the polygon's own. It starts out simple and is
    // overturned at most once, by the search or by one of its rings.
    find_intersections::Simplicity polygon{&data.labels[p.first_chain], -1, true, 0, 0, 0, 0, {}};
    std::vector<bool> pair_seen(p.rings, false);
    si::for_each_chain_edge_intersection(
        rings.data(), rings.size(), repeated, si::kEveryKind | si::kCrossingPoints,
        [&](const si::ChainEdge& a, const si::ChainEdge& b, const si::Intersection& how) {
          if (a.chain == b.chain) {
            // Keeps the first pair of each ring as its example and passes over the later ones.
            if (!pair_seen[a.chain]) {
              pair_seen[a.chain] = true;
              find_intersections::Simplicity& s = of_rings[a.chain];
              s.ring_a = s.ring_b = static_cast<long>(a.chain);
              s.edge_a = a.edge;
              s.edge_b = b.edge;
              s.how = how;
            }
          } else if (polygon.simple && (how.kind == si::IntersectionKind::crossing ||
                                        how.kind == si::IntersectionKind::overlap)) {
            // Only the first crossing or overlap between two rings gets here, as polygon.simple is
            // false from then on. Rings that merely touch leave the polygon simple.
            polygon = {polygon.label, -1,
                       false,         static_cast<long>(a.chain),
                       a.edge,        static_cast<long>(b.chain),
                       b.edge,        how};
          }
        });
    // Runs after the search, since the ring records have their offending pairs only then. The
    // rings are written before the polygon they belong to.
    for (const find_intersections::Simplicity& s : of_rings) {
      find_intersections::write_simplicity(out, data, s);
      // A ring that is not simple makes its polygon not simple too. If the search has already
      // found two rings crossing or overlapping, that pair stays as the reason; otherwise the
      // first failing ring lends its own.
      if (!s.simple && polygon.simple) {
        polygon = {polygon.label, -1, false, s.ring_a, s.edge_a, s.ring_b, s.edge_b, s.how};
      }
    }
    find_intersections::write_simplicity(out, data, polygon);
    // Looking at the polygon is enough, as the loop above has carried any ring's failure over to
    // it.
    found = found || !polygon.simple;
    find_intersections::show(progress, "find-intersections: " + std::to_string(++done) + " of " +
                                           std::to_string(data.polygons.size()) + " polygons");
  }
  return found;
}

// Takes an errno value and returns the exit status for failure, so that main() can return the call
// directly.
int write_error(int error) {
  std::fprintf(stderr, "find-intersections: write error: %s\n", std::strerror(error));
  return 2;
}

}  // namespace

// The exit status tells scripts the outcome: 0 when nothing was found, 1 when a reported pair or a
// polygon that is not simple was, 2 for bad arguments, a file that could not be read or a failed
// write.
int main(int argc, char** argv) {
  // A reader that has gone makes a write fail, which is reported, rather
  // than ending the program unseen.
  std::signal(SIGPIPE, SIG_IGN);
  Options options{};
  std::string error;
  if (!find_intersections::parse(argc, argv, options, error)) {
    std::fprintf(stderr, "find-intersections: %s\nTry 'find-intersections --help'.\n",
                 error.c_str());
    return 2;
  }
  if (options.help || options.version) {
    // Help wins when both are asked for. Either way the program ends before GDAL is set up and any
    // file is opened.
    const std::string text = options.help
                                 ? find_intersections::help_text()
                                 : "find-intersections (segment-intersection) " +
                                       std::string(SEGMENT_INTERSECTION_VERSION_STRING) + "\n";
    // The text may sit in stdio's buffer, where a full disk or closed pipe shows only at the
    // flush, so both calls are checked.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      return write_error(errno);
    }
    return 0;
  }
  GDALAllRegister();
  // Keeps GDAL from printing messages of its own; what goes wrong with a file reaches the user
  // through error.
  CPLSetErrorHandler(CPLQuietErrorHandler);
  find_intersections::Progress progress = find_intersections::progress_for(options.quiet);
  Data data;
  bool failed = false;
  // All files are gathered into one Data before the search, so edges from different files can be
  // paired. One that fails is reported and remembered, and the rest are still read.
  for (const std::string& file : options.files) {
    if (!find_intersections::read_file(file, options, options.files.size() > 1, data, progress,
                                       error)) {
      // The progress display is cleared first, so that the message does not run into it.
      find_intersections::clear(progress);
      std::fprintf(stderr, "find-intersections: %s\n", error.c_str());
      failed = true;
    }
  }
  find_intersections::Output out = find_intersections::output_to(STDOUT_FILENO, options.format);
  const bool found = options.simplicity ? report_simplicity(data, options, out, progress)
                                        : report_pairs(data, options, out, progress);
  find_intersections::clear(progress);
  GDALDestroy();
  // Checked before the other outcomes: when the output could not be written, neither the findings
  // nor a file that failed decides the status.
  if (!find_intersections::flush(out)) {
    return write_error(out.error);
  }
  if (data.left_out > 0) {
    std::fprintf(stderr, "find-intersections: %zu of %zu features left out\n", data.left_out,
                 data.features);
  }
  // Comes before found: with a file missing from the search the status is 2, even when pairs were
  // found in the others.
  if (failed) {
    return 2;
  }
  return found ? 1 : 0;
}
