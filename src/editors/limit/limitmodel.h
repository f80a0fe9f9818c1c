#pragma once
// The three limit-value switch models, for every unit of their editors.

namespace pv::limit {

enum class TLimitModel { ZV58300, ZV58500, ZV58700 };

} // namespace pv::limit
