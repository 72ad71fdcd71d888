/* The module tree: the command that writes the instance tree of a module into the Tcl array
 * MT_Module, from which the interface draws its tree window. */
#ifndef ZEMBRIL_KIV_MODULE_TREE_H
#define ZEMBRIL_KIV_MODULE_TREE_H

#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* argv[1]: the module index. Sets, per instance i, MT_Module(i:name), (i:depth), (i:unfold),
 * (i:visible), (i:father) and (i:sub), then max_len, max_depth and root. */
int InitializeModuleTree(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]);

#ifdef __cplusplus
}
#endif

#endif
