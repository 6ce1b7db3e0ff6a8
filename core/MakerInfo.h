#pragma once
// Who makes the product and where it lives on the web. Everything that names
// the maker's site takes it from here.

constexpr char kMakerName[] = "Brelvik";
constexpr char kMakerWebSite[] = "https://www.brelvik.example";
// The site as people read it, without the scheme.
constexpr const char* kMakerWebAddress = kMakerWebSite + 8;
