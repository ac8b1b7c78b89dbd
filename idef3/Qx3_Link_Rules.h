#pragma once

// The answers of Qx3_Linkable::check_link_to and link_to: 0 allows the link, any other code
// says which rule refused it (the windows turn it into a message).
namespace qx3_link_rule {
inline constexpr int allowed = 0;
// The destination has an incoming link and may not take another.
inline constexpr int destination_taken = 1;
// The origin has an outgoing link and may not take another.
inline constexpr int origin_taken = 2;
inline constexpr int goto_origin = 3;
// Informational referents are attached, never linked.
inline constexpr int informational_end = 4;
// Never answered by the rules; the windows use it for a link from an element to itself.
inline constexpr int self_link = 5;
inline constexpr int closes_cycle = 6;
inline constexpr int duplicate = 7;
// Fan-out and fan-in junctions stay paired (process flows), forks stay off merges (OSTNs).
inline constexpr int breaks_pairing = 8;
// A Call and Wait or Call and Continue referent that is attached to an element.
inline constexpr int attached_call_end = 9;
} // namespace qx3_link_rule
