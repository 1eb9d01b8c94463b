#pragma once

#include <QString>

class TXmlDocument;
class TkvImageList;

// Size of the images of the images-pack box (the image list of small pack images).
constexpr int kIPBoxImageSize = 9;

// The images-pack box as the program ships it: first the picture of hidden picture boxes, then
// the pictures of the default images pack.
void FillDefaultIPBox(TkvImageList& ipBox);

// Reads the images element of the images pack file into the pack. Answers false, reading
// nothing, when the file is missing or has no images element; a file that cannot be read
// raises.
bool ReadImagesPackFile(TXmlDocument& document, const QString& fileName, TkvImageList& pack);
// One image for each entry of the box after its first, named by position: "qstn", "blu",
// "dblu", "red", "dred", "ttl", "prmd", "bgl", "url", "tick".
void FillDefaultImagesPack(const TkvImageList& ipBox, TkvImageList& pack);
// Keeps the first image of the box and replaces the rest by every image of the pack, drawn
// stretched to the box's size.
void RebuildIPBox(TkvImageList& ipBox, const TkvImageList& pack);
