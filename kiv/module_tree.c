/* The module tree of the interface's tree window. */
#include "kiv/module_tree.h"

#include <stdio.h>
#include <string.h>

#include "kiv/simulation_library.h"

/* Turns the flat instance table of one module into a tree and writes it to a global Tcl array. The
   command checks the module index and the root, links the nodes under their fathers in one pass
   over the table, then walks down from the root with an explicit stack, setting the elements of
   each instance it reaches. The largest depth and label length are gathered on the way and written
   with the root once the walk has finished. */
#define ARRAY "MT_Module"

/* nextSonLink points at the pointer that the next son must fill: firstSon at first, then the
   nextBrother of the latest son. Sons are thus added at the end without a search and stay in index
   order. */
struct TreeNode {
    const struct __InstanceEntry *entry;
    int index, depth;
    struct TreeNode *firstSon, **nextSonLink, *nextBrother;
};

/* Instance 3 with field "name" sets the element "3:name"; flags lets the caller append to a list
   instead of replacing the value. */
static void SetElement(Tcl_Interp *interp, int instance, const char *field, const char *value, int flags) {
    char name[64];
    snprintf(name, sizeof name, "%d:%s", instance, field);
    Tcl_SetVar2(interp, ARRAY, name, value, TCL_GLOBAL_ONLY | flags);
}

static void SetNumber(Tcl_Interp *interp, const char *name, int value) {
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    Tcl_SetVar2(interp, ARRAY, name, text, TCL_GLOBAL_ONLY);
}

static int Fail(Tcl_Interp *interp, const char *message) {
    /* TCL_VOLATILE makes Tcl copy the message, so the cast that drops const never leads to a
       write. */
    Tcl_SetResult(interp, (char *)message, TCL_VOLATILE);
    return TCL_ERROR;
}

int InitializeModuleTree(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    struct TreeNode *nodes, **stack;
    const struct __ModuleEntry *module;
    int k, count, root, top = 0, maxDepth = 0;
    size_t maxLength = 0;
    (void)data;
    if (argc != 2) return Fail(interp, "bad #args : moduleIndex");
    if (Tcl_GetInt(interp, argv[1], &k) != TCL_OK) return TCL_ERROR;
    if (k < 0 || !pNumberOfModules || k >= *pNumberOfModules || !extModuleTable[k])
        return Fail(interp, "bad module index");
    module = extModuleTable[k];
    count = __NumberOfInstances;
    root = __RootInstanceIndex();
    /* Every node points into the module's instance table, so the current instance count must not
       exceed that table's size. */
    if (count <= 0 || count > module->number_of_instances || root < 0 || root >= count)
        return Fail(interp, "TreeInitializeRec internal error");
    /* attemptckalloc returns NULL on failure, where ckalloc would panic, so the command can still
       report a Tcl error. */
    nodes = (struct TreeNode *)attemptckalloc((unsigned)(sizeof *nodes * (size_t)count));
    stack = (struct TreeNode **)attemptckalloc((unsigned)(sizeof *stack * (size_t)count));
    if (!nodes || !stack) {
        if (nodes) ckfree((char *)nodes);
        if (stack) ckfree((char *)stack);
        return Fail(interp, "InitializeModuleTree internal error");
    }
    for (k = 0; k < count; ++k) {
        nodes[k].entry = &module->instance_table[k];
        nodes[k].index = k;
        nodes[k].depth = 0;
        nodes[k].firstSon = nodes[k].nextBrother = NULL;
        nodes[k].nextSonLink = &nodes[k].firstSon;
    }
    for (k = 0; k < count; ++k) {
        const int father = nodes[k].entry->father_index;
        /* The root is linked under no one, so its father index is not even checked. */
        if (k == root) continue;
        if (father < 0 || father >= count) {
            ckfree((char *)nodes);
            ckfree((char *)stack);
            return Fail(interp, "TreeInitializeRec internal error");
        }
        *nodes[father].nextSonLink = &nodes[k];
        nodes[father].nextSonLink = &nodes[k].nextBrother;
    }
    /* Depth first from the root, with a stack of our own; an instance reached twice (a cycle of
     * fathers) is never pushed again, as the stack holds each node at most once. */
    stack[top++] = &nodes[root];
    while (top > 0) {
        struct TreeNode *node = stack[--top], *son;
        const char *name = node->entry->module_name ? node->entry->module_name : "";
        char number[32];
        size_t length;
        snprintf(number, sizeof number, "%d", node->index);
        /* For a name of 4 characters and index 12 this gives 2 + 4 + 1 + 2 = 9. */
        length = 2 + strlen(name) + 1 + strlen(number);
        if (length > maxLength) maxLength = length;
        if (node->depth > maxDepth) maxDepth = node->depth;
        SetElement(interp, node->index, "name", name, 0);
        snprintf(number, sizeof number, "%d", node->depth);
        SetElement(interp, node->index, "depth", number, 0);
        SetElement(interp, node->index, "unfold", "0", 0);
        SetElement(interp, node->index, "visible", "0", 0);
        /* The root is written as its own father. */
        snprintf(number, sizeof number, "%d", node->index == root ? root : node->entry->father_index);
        SetElement(interp, node->index, "father", number, 0);
        /* Emptied first, because the sons are appended and would otherwise follow those of an
           earlier call. */
        SetElement(interp, node->index, "sub", "", 0);
        for (son = node->firstSon; son; son = son->nextBrother) {
            snprintf(number, sizeof number, "%d", son->index);
            SetElement(interp, node->index, "sub", number, TCL_LIST_ELEMENT | TCL_APPEND_VALUE);
        }
        /* Sons are pushed last first, so they are walked in increasing order. */
        {
            int sons = 0, j;
            for (son = node->firstSon; son; son = son->nextBrother) ++sons;
            if (top + sons > count) {
                ckfree((char *)nodes);
                ckfree((char *)stack);
                return Fail(interp, "TreeInitializeRec internal error");
            }
            /* With top 1 and three sons, j starts at 4: the first son lands in slot 3 and is
               popped next. */
            j = top + sons;
            for (son = node->firstSon; son; son = son->nextBrother) {
                son->depth = node->depth + 1;
                stack[--j] = son;
            }
            top += sons;
        }
    }
    SetNumber(interp, "max_len", (int)maxLength);
    SetNumber(interp, "max_depth", maxDepth);
    SetNumber(interp, "root", root);
    ckfree((char *)nodes);
    ckfree((char *)stack);
    Tcl_ResetResult(interp);
    return TCL_OK;
}
