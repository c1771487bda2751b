# shellcheck shell=bash
# Sourced by the stages that build from a copy of the sources, run from the top of the tree.

# copy_source_tree DEST: the tracked files as they are now in the working tree, edits included,
# copied into the folder DEST. Outside git: the tree without build folders and Python's byte-code
# caches, which the scenarios write next to their scripts.
copy_source_tree() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z | tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null |
            tar -xf - -C "$1"
    else
        tar --exclude='./build*' --exclude=__pycache__ -cf - . | tar -xf - -C "$1"
    fi
}
