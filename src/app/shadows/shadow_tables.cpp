/*
 * Holds the fixed layout of the shadow files in two tables, with the lookups that lead from a kind
 * to its data. ShadowGroupOfKind finds the group, the group's row gives the file and the kind's
 * place among its members, and ShadowMemberAddress gives where the member lies in that file. The
 * two tables must agree: addresses run in kind order, so a group's first kind is also the index of
 * its first address.
 */
#include "app/shadows/shadow_tables.h"

#include <array>

namespace kwal {
namespace {

// Each first kind is the previous one plus its members (15 + 2 = 17), and the last row ends at 150
// + 17 = 167, the number of kinds. File numbers do not follow the group order.
constexpr ShadowGroupRow kGroups[kShadowGroupCount] = {
    // members, first kind, file
    {15, 0, 0},  {2, 15, 10}, {15, 17, 1},  {15, 32, 2},  {19, 47, 6},  {19, 66, 7},
    {12, 85, 9}, {17, 97, 8}, {18, 114, 3}, {18, 132, 4}, {17, 150, 5},
};

// Offsets count from the start of the group's own file, so they begin again at 4 in each group.
// Kind 18, the second of group 2, has ":5a4,3dd": offset 1444, length 989. A line left out would
// still compile, but would shift every later kind and leave the last one empty.
constexpr std::array<std::string_view, kShadowKindCount> kMemberAddresses = {
    // group 0
    ":4,606",
    ":62f,3e6",
    ":a3b,2d8",
    ":d39,4f9",
    ":125a,277",
    ":14f9,32f",
    ":184f,39c",
    ":1c12,282",
    ":1eb9,54c",
    ":242c,578",
    ":29cb,4f9",
    ":2eec,275",
    ":3189,331",
    ":34e1,394",
    ":389c,479",
    // group 1
    ":4,1c5",
    ":1f6,141",
    // group 2
    ":4,57b",
    ":5a4,3dd",
    ":9a7,320",
    ":ced,4f7",
    ":120c,272",
    ":14a6,32c",
    ":17f9,38d",
    ":1bad,27d",
    ":1e4f,524",
    ":239a,573",
    ":2934,4f4",
    ":2e50,276",
    ":30ee,331",
    ":3446,397",
    ":3804,42c",
    // group 3
    ":4,57b",
    ":5a4,3dd",
    ":9a7,320",
    ":ced,4f7",
    ":120c,272",
    ":14a6,32c",
    ":17f9,38d",
    ":1bad,27d",
    ":1e4f,524",
    ":239a,573",
    ":2934,4f4",
    ":2e50,276",
    ":30ee,331",
    ":3446,397",
    ":3804,27e",
    // group 4
    ":4,97",
    ":c0,108",
    ":1ee,127",
    ":33b,139",
    ":49a,134",
    ":5f6,14b",
    ":768,153",
    ":8e3,16a",
    ":a74,160",
    ":bfb,167",
    ":d87,11b",
    ":ec9,12c",
    ":101c,15e",
    ":11a0,141",
    ":1309,14c",
    ":147c,163",
    ":1607,16e",
    ":179c,171",
    ":1934,334",
    // group 5
    ":4,18c",
    ":1b5,1dc",
    ":3b7,17c",
    ":559,1db",
    ":75b,1ab",
    ":92d,ed",
    ":a42,e7",
    ":b50,bf",
    ":c37,19c",
    ":dfa,147",
    ":f66,1e1",
    ":116e,18c",
    ":1321,186",
    ":14cd,175",
    ":1669,127",
    ":17b8,118",
    ":18f7,d3",
    ":19f2,14d",
    ":1b66,18e",
    // group 6
    ":4,2b2",
    ":2db,335",
    ":636,366",
    ":9c4,2d9",
    ":cc5,2ad",
    ":f99,3d3",
    ":1393,673",
    ":1a2d,480",
    ":1ed4,366",
    ":2262,2dd",
    ":2567,2ae",
    ":283c,3d8",
    // group 7
    ":4,aa4",
    ":acd,475",
    ":f68,611",
    ":159f,2f6",
    ":18bb,709",
    ":1fec,419",
    ":242d,443",
    ":2897,3ff",
    ":2cbd,283",
    ":2f65,42b",
    ":33b7,a03",
    ":3de1,2f5",
    ":40fc,708",
    ":482c,418",
    ":4c6c,446",
    ":50d9,404",
    ":5504,27f",
    // group 8
    ":4,127",
    ":150,121",
    ":297,138",
    ":3f5,12b",
    ":546,12c",
    ":69a,138",
    ":7f9,10e",
    ":92f,135",
    ":a8b,10b",
    ":bbd,116",
    ":cf8,134",
    ":e52,117",
    ":f8f,133",
    ":10ea,130",
    ":1241,120",
    ":1389,111",
    ":14c1,130",
    ":1618,112",
    // group 9
    ":4,128",
    ":151,121",
    ":298,138",
    ":3f6,12b",
    ":547,11b",
    ":68a,138",
    ":7e9,112",
    ":923,11b",
    ":a65,10c",
    ":b98,116",
    ":cd3,135",
    ":e2e,116",
    ":f6a,113",
    ":10a5,130",
    ":11fc,112",
    ":1336,111",
    ":146e,130",
    ":15c5,113",
    // group 10
    ":4,54e",
    ":577,3d6",
    ":973,325",
    ":cbe,323",
    ":1007,4f8",
    ":1527,3db",
    ":192a,2d5",
    ":1c26,3e1",
    ":202e,304",
    ":2357,5ab",
    ":2929,574",
    ":2ec4,325",
    ":320f,4f9",
    ":3730,3d4",
    ":3b2c,2d7",
    ":3e2a,3ea",
    ":423b,304",
};

}  // namespace

// The index is not checked: rule out the -1 of ShadowGroupOfKind first.
const ShadowGroupRow& GetShadowGroupRow(int group) { return kGroups[group]; }

int ShadowGroupOfKind(int kind) {
  for (int group = 0; group < kShadowGroupCount; ++group) {
    const ShadowGroupRow& row = kGroups[group];
    // The upper bound is exclusive: group 1 covers 15 and 16, and 17 already belongs to group 2.
    if (kind >= row.first_kind && kind < row.first_kind + row.members) return group;
  }
  return -1;
}

std::string_view ShadowMemberAddress(int kind) {
  return kind >= 0 && kind < kShadowKindCount ? kMemberAddresses[static_cast<size_t>(kind)]
                                              : std::string_view{};
}

}  // namespace kwal
