#pragma once

namespace NS_Utilities {

// The one bundle the editor ships as; help documents and resources are
// looked up beside it.
inline constexpr char kBundleIdentifier[] = "com.veldra.VORN_VCEzixeditor";

} // namespace NS_Utilities
