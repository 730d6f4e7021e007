#pragma once
// The archive kit set up over the data folder and every partition loaded, as
// the boot does, for benchmarks that draw from the demo data without the
// boot scene. False when the set-up fails or the partitions do not come in
// within a minute.

namespace kwal {

bool OpenBenchArchives();

}  // namespace kwal
