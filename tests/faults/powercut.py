#!/usr/bin/python3
# powercut.py SEED MOUNT_POINT OUT MODE CUT_AFTER STEPS_FILE [REFUSING_FOLDER]
#
# A file system in memory that keeps two states: what programs see, and what
# a power cut would leave on the disk. A file's bytes last once the file is
# flushed (fsync, fdatasync), its extended attributes once its metadata is
# (fsync alone); a folder's entries (made, renamed, removed,
# linked) once the folder itself is flushed (MODE "strict"), or at once and in
# order, as on a journalled file system (MODE "ordered"), where a file's bytes
# still last only once flushed.
#
# Starts from a copy of the real folder SEED, all of it lasting. Counts the
# steps that change either state: after step CUT_AFTER the power goes: what
# lasts is written to the new real folder OUT, and every later operation
# fails with EIO. A CUT_AFTER of 0 never cuts; then, at the unmount, OUT gets
# what lasts and STEPS_FILE the number of steps. REFUSING_FOLDER (a path in
# the file system) takes no new entry and loses none, as a folder that only
# root may write does for a user. Runs in the foreground until unmounted.

import errno
import os
import stat
import sys
import time

# Packagings name the module either way.
try:
    from fusepy import FUSE, FuseOSError, Operations
except ImportError:
    from fuse import FUSE, FuseOSError, Operations


class Node:
    def __init__(self, mode):
        self.mode = mode
        self.links = 1
        self.time = time.time_ns()
        self.data = bytearray()  # a file's bytes, as seen
        self.kept = b''          # as a power cut leaves them
        self.entries = {}        # a folder's entries, as seen
        self.kept_entries = {}   # as a power cut leaves them
        self.target = ''         # a symbolic link's
        self.attributes = {}     # extended attributes, as seen
        self.kept_attributes = {}

    def is_folder(self):
        return stat.S_ISDIR(self.mode)


class PowerCut(Operations):
    use_ns = True

    def __init__(self, seed, out, ordered, cut_after, steps_file, refusing):
        self.out = out
        self.ordered = ordered
        self.cut_after = cut_after
        self.steps_file = steps_file
        self.steps = 0
        self.cut = False
        self.handles = {}
        self.next_handle = 1
        self.root = self.copy_in(seed)
        self.refusing = self.lookup(refusing) if refusing else None

    # The seed lasts whole.
    def copy_in(self, path):
        st = os.lstat(path)
        node = Node(st.st_mode)
        if stat.S_ISDIR(st.st_mode):
            for name in os.listdir(path):
                node.entries[name] = self.copy_in(os.path.join(path, name))
            node.kept_entries = dict(node.entries)
        elif stat.S_ISLNK(st.st_mode):
            node.target = os.readlink(path)
        else:
            with open(path, 'rb') as f:
                node.data = bytearray(f.read())
            node.kept = bytes(node.data)
        return node

    def write_out(self, node, path, written):
        for name, child in node.kept_entries.items():
            at = os.path.join(path, name)
            if child.is_folder():
                os.mkdir(at)
                self.write_out(child, at, written)
            elif stat.S_ISLNK(child.mode):
                os.symlink(child.target, at)
            elif id(child) in written:
                os.link(written[id(child)], at)
            else:
                with open(at, 'wb') as f:
                    f.write(child.kept)
                os.chmod(at, stat.S_IMODE(child.mode))
                for name, value in child.kept_attributes.items():
                    os.setxattr(at, name, value)
                written[id(child)] = at

    def step(self):
        self.steps += 1
        if self.steps == self.cut_after:
            os.mkdir(self.out)
            self.write_out(self.root, self.out, {})
            self.cut = True

    def __call__(self, op, *args):
        if self.cut and op != 'destroy':
            raise FuseOSError(errno.EIO)
        return super().__call__(op, *args)

    def destroy(self, path):
        if self.cut_after == 0:
            os.mkdir(self.out)
            self.write_out(self.root, self.out, {})
            with open(self.steps_file, 'w') as f:
                f.write(str(self.steps))

    def lookup(self, path):
        node = self.root
        for name in path.strip('/').split('/'):
            if not name:
                continue
            if not node.is_folder():
                raise FuseOSError(errno.ENOTDIR)
            if name not in node.entries:
                raise FuseOSError(errno.ENOENT)
            node = node.entries[name]
        return node

    # The folder that holds `path`, and the name in it; one that takes no
    # change when `changing`.
    def parent(self, path, changing=True):
        head, name = os.path.split(path.rstrip('/'))
        folder = self.lookup(head)
        if not folder.is_folder():
            raise FuseOSError(errno.ENOTDIR)
        if changing and folder is self.refusing:
            raise FuseOSError(errno.EACCES)
        return folder, name

    def changed(self, *folders):
        for folder in folders:
            folder.time = time.time_ns()
            if self.ordered:
                folder.kept_entries = dict(folder.entries)
        self.step()

    def handle(self, node):
        fh = self.next_handle
        self.next_handle += 1
        self.handles[fh] = node
        return fh

    def getattr(self, path, fh=None):
        node = self.handles.get(fh) or self.lookup(path)
        mode = node.mode & ~0o222 if node is self.refusing else node.mode
        size = len(node.data) if stat.S_ISREG(node.mode) else len(node.target)
        return {'st_mode': mode, 'st_nlink': 2 if node.is_folder() else node.links, 'st_uid': os.getuid(),
                'st_gid': os.getgid(), 'st_size': size, 'st_atime': node.time, 'st_mtime': node.time,
                'st_ctime': node.time}

    def access(self, path, amode):
        if self.lookup(path) is self.refusing and amode & os.W_OK:
            raise FuseOSError(errno.EACCES)

    def statfs(self, path):
        return {'f_bsize': 4096, 'f_frsize': 4096, 'f_blocks': 1 << 20, 'f_bfree': 1 << 20, 'f_bavail': 1 << 20,
                'f_files': 1 << 16, 'f_ffree': 1 << 16, 'f_favail': 1 << 16, 'f_namemax': 255}

    def chmod(self, path, mode):
        node = self.lookup(path)
        node.mode = stat.S_IFMT(node.mode) | stat.S_IMODE(mode)

    def chown(self, path, uid, gid):
        pass

    def utimens(self, path, times=None):
        self.lookup(path).time = times[1] if times else time.time_ns()

    def readdir(self, path, fh):
        return ['.', '..'] + list(self.lookup(path).entries)

    def opendir(self, path):
        return self.handle(self.lookup(path))

    def releasedir(self, path, fh):
        self.handles.pop(fh, None)

    def fsyncdir(self, path, datasync, fh):
        folder = self.handles[fh]
        folder.kept_entries = dict(folder.entries)
        self.step()

    def mkdir(self, path, mode):
        folder, name = self.parent(path)
        if name in folder.entries:
            raise FuseOSError(errno.EEXIST)
        folder.entries[name] = Node(stat.S_IFDIR | mode)
        self.changed(folder)

    def rmdir(self, path):
        folder, name = self.parent(path)
        if self.lookup(path).entries:
            raise FuseOSError(errno.ENOTEMPTY)
        del folder.entries[name]
        self.changed(folder)

    def create(self, path, mode, fi=None):
        folder, name = self.parent(path, changing=False)
        if name in folder.entries:
            return self.handle(folder.entries[name])
        if folder is self.refusing:
            raise FuseOSError(errno.EACCES)
        node = Node(stat.S_IFREG | mode)
        folder.entries[name] = node
        self.changed(folder)
        return self.handle(node)

    def open(self, path, flags):
        return self.handle(self.lookup(path))

    def release(self, path, fh):
        self.handles.pop(fh, None)

    def flush(self, path, fh):
        return 0

    def read(self, path, size, offset, fh):
        return bytes(self.handles[fh].data[offset:offset + size])

    def write(self, path, data, offset, fh):
        node = self.handles[fh]
        if offset > len(node.data):
            node.data.extend(bytes(offset - len(node.data)))
        node.data[offset:offset + len(data)] = data
        node.time = time.time_ns()
        self.step()
        return len(data)

    def truncate(self, path, length, fh=None):
        node = self.handles[fh] if fh else self.lookup(path)
        if length < len(node.data):
            del node.data[length:]
        else:
            node.data.extend(bytes(length - len(node.data)))
        node.time = time.time_ns()
        self.step()

    def fsync(self, path, datasync, fh):
        node = self.handles[fh]
        node.kept = bytes(node.data)
        if not datasync:
            node.kept_attributes = dict(node.attributes)
        self.step()

    def setxattr(self, path, name, value, options, position=0):
        self.lookup(path).attributes[name] = bytes(value)
        self.step()

    def getxattr(self, path, name, position=0):
        attributes = self.lookup(path).attributes
        if name not in attributes:
            raise FuseOSError(errno.ENODATA)
        return attributes[name]

    def listxattr(self, path):
        return list(self.lookup(path).attributes)

    def removexattr(self, path, name):
        attributes = self.lookup(path).attributes
        if name not in attributes:
            raise FuseOSError(errno.ENODATA)
        del attributes[name]
        self.step()

    def unlink(self, path):
        folder, name = self.parent(path)
        node = self.lookup(path)
        node.links -= 1
        del folder.entries[name]
        self.changed(folder)

    def rename(self, old, new):
        old_folder, old_name = self.parent(old)
        new_folder, new_name = self.parent(new)
        node = self.lookup(old)
        replaced = new_folder.entries.get(new_name)
        if replaced is not None and replaced is not node:
            if replaced.is_folder() and replaced.entries:
                raise FuseOSError(errno.ENOTEMPTY)
            replaced.links -= 1
        del old_folder.entries[old_name]
        new_folder.entries[new_name] = node
        self.changed(old_folder, new_folder)

    def link(self, target, source):
        folder, name = self.parent(target)
        node = self.lookup(source)
        node.links += 1
        folder.entries[name] = node
        self.changed(folder)

    def symlink(self, target, source):
        folder, name = self.parent(target)
        node = Node(stat.S_IFLNK | 0o777)
        node.target = source
        folder.entries[name] = node
        self.changed(folder)

    def readlink(self, path):
        return self.lookup(path).target


if __name__ == '__main__':
    seed, mount_point, out, mode, cut_after, steps_file = sys.argv[1:7]
    refusing = sys.argv[7] if len(sys.argv) > 7 else None
    # No caching of names or sizes in the kernel: every look sees this state.
    FUSE(PowerCut(seed, out, mode == 'ordered', int(cut_after), steps_file, refusing), mount_point,
         foreground=True, nothreads=True, hard_remove=True, entry_timeout=0, attr_timeout=0, negative_timeout=0)
