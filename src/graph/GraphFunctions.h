#pragma once

// The editor functions the host offers as commands on the shown graph. Each works through the
// graph's own operations and tells the host as they do.

#include <QString>

class QSize;
class TkvCustomGE;
class TkvGECustomObj;

// The node under the last pointer position, or none.
TkvGECustomObj* NodeUnderPointer(const TkvCustomGE& graph);
// Inverts the links of the node under the last pointer position and repaints; false without
// such a node.
bool InvertLinksOfNodeUnderPointer(TkvCustomGE& graph);
// Deletes the focused node's links and repaints; answers how many went (0 when no node has the
// focus).
int DeleteFocusedNodeLinks(TkvCustomGE& graph);
// Deletes the focused knee of the focused link, or else of the one selected link, and repaints;
// false when there is no such knee.
bool DeleteFocusedLinkKnee(TkvCustomGE& graph);
// Finds the graph object of that name (letter case counts), makes it the focused and only
// selected object and moves the window so that it lies in the middle of a surface of the size;
// none when no graph object has the name.
TkvGECustomObj* ShowObjectNamed(TkvCustomGE& graph, const QString& name, const QSize& surface);
// The select-all family: the selection is emptied first (unless `keep` asks to add to it), then
// every node (background nodes too) or every link, in list order, is selected; one OnChange
// code 1 and a repaint. Select All takes every object, then every embedded component.
void SelectAllNodes(TkvCustomGE& graph, bool keep = false);
void SelectAllLinks(TkvCustomGE& graph, bool keep = false);
void SelectAllDrawnObjects(TkvCustomGE& graph);
void SelectAll(TkvCustomGE& graph);
// Every object whose pack holds an image at its ImageIndex takes that image's name.
void SetImagesNamesByIndexes(TkvCustomGE& graph);
// Every object whose caption font has the size `oldSize` gets `newSize`; repaints. Answers how
// many changed.
int ChangeObjectsFontSize(TkvCustomGE& graph, int oldSize, int newSize);
