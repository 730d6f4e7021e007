#pragma once
// The play log. The play code marks sides and sessions starting and ending,
// but nothing reads what would be recorded, so these calls do nothing.

namespace kwal {

inline void StartSidePlayLog(int /*side*/) {}
inline void ContinueSidePlayLog(int /*side*/) {}
inline void EndSidePlayLog(int /*side*/) {}
inline void StartSessionLog() {}
inline void EndSessionLog() {}
inline void ResetPlayLog() {}

}  // namespace kwal
